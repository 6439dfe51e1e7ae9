#pragma once
// The meshes the content names, built in code. Sizes are world units at scale 1; the named meshes of
// things that stand on the ground have their origin at their foot.
#include <optional>
#include <string>
#include <vector>

#include "app/render/mesh_builder.h"

namespace render {

/// The triangles of the mesh of that name; none for a name no mesh has.
std::optional<std::vector<Vertex>> BuildNamedMesh(const std::string& name);

/// Every name BuildNamedMesh knows.
const std::vector<std::string>& NamedMeshes();

/// Radius in world units (at scale 1) of the soft shadow under a mesh of that name; 0 for none.
float BlobShadowRadius(const std::string& name);

}  // namespace render
