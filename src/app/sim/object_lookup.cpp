/*
 * Asks the loaded scenes in turn for the path and returns the first hit, or null.
 */
#include "app/sim/object_lookup.h"

#include "engine/world.h"

namespace sim {

engine::Object* FindObjectByPath(engine::World& world, const std::string& path) {
  if (path.empty()) return nullptr;
  for (engine::Scene* s : world.scenes().loadedScenes())
    if (engine::Object* o = s->Find(path)) return o;
  return nullptr;
}

}  // namespace sim
