#pragma once
// Small integer ids for mesh names, so that a frame's draw list names meshes without string look-ups.
#include <cstdint>
#include <string>

namespace engine {

/// 0 stands for no mesh (an empty name). Ids are process-wide and never change once given.
using MeshId = std::uint32_t;
constexpr MeshId kNoMesh = 0;

/// The id of a mesh name, given on its first use; the empty name is kNoMesh.
MeshId MeshIdOf(const std::string& name);
/// The name behind an id; empty for kNoMesh or an id never given.
std::string MeshNameOf(MeshId id);
/// One more than the highest id given so far.
MeshId MeshIdCount();

}  // namespace engine
