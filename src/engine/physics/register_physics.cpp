#include "engine/physics/register_physics.h"

#include "engine/registry/component_registry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace engine
