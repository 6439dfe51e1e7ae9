#include "engine/ui/register_ui.h"

#include "engine/registry/component_registry.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace engine
