#pragma once
// Which UI element is under a screen point, and where an element sits on the screen.
#include <optional>

#include "engine/core/math.h"

namespace engine {

class World;
class Object;
class Graphic;

/// The topmost hit UI element at a screen point (pixels, origin bottom-left): among the active,
/// enabled images and texts with raycastTarget set, under an enabled canvas, whose screen rectangle
/// holds the point, the one of the highest canvas sortingOrder, then the latest in hierarchy order
/// (scenes in load order, depth-first, later siblings above earlier ones). Null over no UI.
Graphic* RaycastUi(World& world, Vec2 screenPoint);

/// The centre of an object's screen rectangle in pixels, for pressing a UI element by its path; none
/// when the object is inactive in the hierarchy or not under an enabled canvas.
std::optional<Vec2> ScreenRectCenter(const Object& object);

}  // namespace engine
