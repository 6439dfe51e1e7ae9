#pragma once
// How a pointer finds what it presses: the UI first, then the 3D world through the main camera.
#include <optional>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/physics/physics_world.h"

namespace engine {

class World;
class Object;
class Component;

/// The first physics hit of a ray from the main camera through a screen point, on every layer and
/// without a length limit; none without a main camera.
std::optional<RaycastHit> RaycastFromMainCamera(World& world, Vec2 screenPoint);

/// The object that takes a press at a screen point. A UI element under the point takes it (and hides
/// the world below it, even when it handles no pointer events); otherwise the object of the world hit.
/// From that object up its parents, the first with an active pointer handler; null when there is none.
Object* FindPointerTarget(World& world, Vec2 screenPoint, const std::optional<RaycastHit>& worldHit);

/// The enabled, active pointer handlers of an object, in component order.
std::vector<Handle<Component>> PointerHandlersOf(const Object& object);

}  // namespace engine
