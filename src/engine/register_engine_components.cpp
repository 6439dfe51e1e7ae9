#include "engine/register_engine_components.h"

#include "engine/registry/component_registry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace engine
