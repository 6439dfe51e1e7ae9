#include "engine/render/register_render.h"

#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  Camera::Register(registry);
}

}  // namespace engine
