#pragma once
// Pointer, touch and scroll input. Front-ends feed raw events; each frame the input step turns them
// into pointer events on the input object under the pointer, and keeps the touch and scroll state.
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class World;
class Object;

/// What a pointer handler receives. Screen positions are pixels from the bottom-left corner.
struct PointerEvent {
  int pointerId = 0;
  Vec2 position{0.0f};       ///< where the pointer is now
  Vec2 delta{0.0f};          ///< movement since the previous event of this pointer
  Vec2 pressPosition{0.0f};  ///< where it went down
  Vec3 worldPosition{0.0f};  ///< the world point of the press (the physics hit under the pointer)
  bool hasWorldPosition = false;
};

/// Implemented by components that take pointer events; the engine delivers them to the first such
/// component on the object under the pointer or on its nearest ancestor that has one. Every component
/// of that object that implements the interface receives each event, in component order.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
};

/// One finger (or the mouse) as the game reads it between frames.
struct Touch {
  int id = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};  ///< movement during the last frame
};

class InputSystem {
 public:
  explicit InputSystem(World& world);
  ~InputSystem();

  /// Raw input from a front-end (script, window, browser); handled at the next frame's input step.
  void PointerDown(int pointerId, Vec2 position);
  void PointerMove(int pointerId, Vec2 position);
  void PointerUp(int pointerId, Vec2 position);
  void Scroll(float deltaY);

  /// The state the game reads during a frame.
  int touchCount() const;
  const Touch& GetTouch(int index) const;
  float scrollDelta() const;

  /// Pixels a pointer must move from its press before a drag begins.
  static constexpr float kDragThreshold = 10.0f;

  // Frame loop.
  void Dispatch();
  void EndFrame();

 private:
  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
