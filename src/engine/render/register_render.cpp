#include "engine/render/register_render.h"

#include "engine/registry/component_registry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace engine
