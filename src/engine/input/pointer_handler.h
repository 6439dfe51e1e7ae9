#pragma once
// Pointer events as components receive them.
#include "engine/core/math.h"

namespace engine {

/// Which mouse button holds a pointer; fingers are the primary button. Only the primary button picks,
/// clicks and pulls lines: the others only move the view (a right or middle drag on the desktop).
enum class PointerButton { Primary, Secondary, Middle };

/// What a pointer handler receives. Screen positions are pixels from the bottom-left corner.
struct PointerEvent {
  int pointerId = 0;
  Vec2 position{0.0f};       ///< where the pointer is now
  Vec2 delta{0.0f};          ///< movement since the previous event of this pointer to this handler
  Vec2 pressPosition{0.0f};  ///< where it went down
  Vec3 worldPosition{0.0f};  ///< the world point of the press (the physics hit under the pointer)
  bool hasWorldPosition = false;
  PointerButton button = PointerButton::Primary;
  bool primary() const { return button == PointerButton::Primary; }
};

/// Implemented by components that take pointer events; the engine delivers them to the first object,
/// from the one under the pointer up its parents, that has an enabled, active such component. Every
/// enabled, active component of that object that implements the interface receives each event, in
/// component order.
///
/// A gesture is a press, then drag begin and drags once the pointer has moved far enough, and ends with
/// exactly one of a release or a cancel. A cancel comes when the system takes the pointer away (a touch
/// cancelled by the phone, the window or page losing focus while a pointer is down): the player did not
/// choose to let go there, so nothing should be completed by it. It carries the last position the
/// pointer was seen at.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  /// By default a cancel ends the gesture as a release at the last position, so a handler that knows
  /// only releases still lets go; handlers whose release completes something (a click, a placed pole)
  /// override it to abandon the gesture instead.
  virtual void OnPointerCancel(const PointerEvent& event) { OnPointerUp(event); }
};

}  // namespace engine
