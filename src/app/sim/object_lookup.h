#pragma once
// Finding objects of the loaded scenes by their path, as scripts name them.
#include <string>

namespace engine {
class World;
class Object;
}  // namespace engine

namespace sim {

/// The object at "Root/Child/..." in the first loaded scene that has one (scenes in load order, the
/// surviving objects last); null when there is none. Not owned.
engine::Object* FindObjectByPath(engine::World& world, const std::string& path);

}  // namespace sim
