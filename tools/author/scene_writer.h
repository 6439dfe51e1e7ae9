#pragma once
// Assembles a map's scene file from its description and the shared pieces under content/maps/pieces:
// the pieces hold everything that is not geography, with "$name" where the map's own values go.
#include <filesystem>
#include <string>

#include "map_description.h"

namespace author {

/// The scene as JSON: `piecesDir` holds map_frame.json and the pieces it and the tutorial name.
/// Throws AuthorError for a missing piece, an unknown "$name" or a tutorial value no piece uses.
OrderedJson BuildScene(const MapDescription& d, const std::filesystem::path& piecesDir);

/// The scene file's text: two-space indents, a final newline. The same scene always gives the same bytes.
std::string SceneText(const OrderedJson& scene);

}  // namespace author
