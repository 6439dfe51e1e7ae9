/*
 * Hands out mesh ids from one table shared by the whole process, with a mutex held around each
 * access. Names are only ever appended, which keeps every id valid.
 */
#include "engine/render/mesh_id.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
struct MeshNames {
  std::mutex mutex;
  // The empty string occupies slot 0, so the first real name gets id 1.
  std::vector<std::string> names{std::string()};
  std::unordered_map<std::string, MeshId> ids;
};

MeshNames& Names() {
  static MeshNames names;
  return names;
}
}  // namespace

MeshId MeshIdOf(const std::string& name) {
  if (name.empty()) return kNoMesh;
  MeshNames& n = Names();
  std::lock_guard<std::mutex> lock(n.mutex);
  // The size before the append is the index the new name will take.
  auto [it, added] = n.ids.try_emplace(name, static_cast<MeshId>(n.names.size()));
  if (added) n.names.push_back(name);
  return it->second;
}

std::string MeshNameOf(MeshId id) {
  MeshNames& n = Names();
  std::lock_guard<std::mutex> lock(n.mutex);
  return id < n.names.size() ? n.names[id] : std::string();
}

MeshId MeshIdCount() {
  MeshNames& n = Names();
  std::lock_guard<std::mutex> lock(n.mutex);
  return static_cast<MeshId>(n.names.size());
}

}  // namespace engine
