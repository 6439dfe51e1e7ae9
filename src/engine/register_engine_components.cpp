/*
 * Passes one registry through the physics, render and UI registration functions in turn, so
 * callers need a single call.
 */
#include "engine/register_engine_components.h"

#include "engine/physics/register_physics.h"
#include "engine/registry/component_registry.h"
#include "engine/render/register_render.h"
#include "engine/ui/register_ui.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterPhysicsComponents(registry);
  RegisterRenderComponents(registry);
  RegisterUiComponents(registry);
}

}  // namespace engine
