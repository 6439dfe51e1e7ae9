#pragma once
// The checks of a shipped map that need its scene file and the game: the file is what its description
// gives, it loads, the managers' and tutorials' references are all set, and everything lies in view of
// the overview camera.
#include <filesystem>
#include <string>
#include <vector>

#include "map_description.h"

namespace author {

struct ContentPaths {
  std::filesystem::path contentDir;  ///< holds scenes.json, scenes/, templates/ and maps/
  std::filesystem::path ScenePath(const MapDescription& d) const;
  std::filesystem::path PiecesDir() const { return contentDir / "maps" / "pieces"; }
  /// How messages name a file: relative to the folder that holds the content folder.
  std::string Label(const std::filesystem::path& p) const {
    return p.lexically_relative(contentDir.parent_path()).generic_string();
  }
};

/// Every fault of one map, each "FILE: what is wrong"; empty when the map is sound.
std::vector<std::string> CheckMap(const MapDescription& d, const ContentPaths& paths);

}  // namespace author
