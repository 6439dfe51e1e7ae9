/*
 * Decides which object receives a press and which of its components hear about it. The caller
 * casts the world ray first and passes the hit to FindPointerTarget, which consults it only when
 * no UI graphic lies under the point. Target search and handler listing share one test for an
 * active handler, so they agree on what counts.
 */
#include "engine/input/pointer_targeting.h"

#include <limits>

#include "engine/input/pointer_handler.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/world.h"

namespace engine {

namespace {

bool IsActiveHandler(const Component& c) {
  return c.isActiveAndEnabled() && dynamic_cast<const IPointerHandler*>(&c) != nullptr;
}

Object* FirstHandlerObjectUpFrom(Object* object) {
  for (Object* o = object; o; o = o->parent())
    for (const auto& c : o->components())
      if (IsActiveHandler(*c)) return o;
  return nullptr;
}

}  // namespace

std::optional<RaycastHit> RaycastFromMainCamera(World& world, Vec2 screenPoint) {
  Camera* camera = world.mainCamera();
  if (!camera) return std::nullopt;
  return world.physics().Raycast(camera->ScreenPointToRay(screenPoint),
                                 std::numeric_limits<float>::infinity());
}

Object* FindPointerTarget(World& world, Vec2 screenPoint, const std::optional<RaycastHit>& worldHit) {
  // Returns even when the search finds no handler: falling through would let a press reach the
  // world behind the UI.
  if (Graphic* graphic = RaycastUi(world, screenPoint)) return FirstHandlerObjectUpFrom(&graphic->object());
  if (worldHit && worldHit->collider) return FirstHandlerObjectUpFrom(&worldHit->collider->object());
  return nullptr;
}

std::vector<Handle<Component>> PointerHandlersOf(const Object& object) {
  // Handles let the caller notice a component destroyed by an earlier handler in the list.
  std::vector<Handle<Component>> out;
  for (const auto& c : object.components())
    if (IsActiveHandler(*c)) out.emplace_back(c.get());
  return out;
}

}  // namespace engine
