#pragma once
// Pointer, touch and scroll input. Front-ends feed raw events; each frame the input step turns them
// into pointer events on the input object under the pointer, and keeps the touch and scroll state.
//
// Screen positions are pixels with the origin at the bottom-left corner and Y up. A press goes to the
// object under the pointer: the topmost UI element (which blocks the world even when it handles no
// pointer events), else the first object hit by a physics ray from the main camera; from there up its
// parents, the first object with an active IPointerHandler component takes the press. That object then
// receives the drag and the release of the same pointer, wherever the pointer goes.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/pointer_handler.h"

namespace engine {

class World;
class Object;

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

  /// Raw input from a front-end (script, window, browser); handled at the next frame's input step, in
  /// the order given. Events raised while that step runs wait for the frame after.
  void PointerDown(int pointerId, Vec2 position, PointerButton button = PointerButton::Primary);
  void PointerMove(int pointerId, Vec2 position);
  void PointerUp(int pointerId, Vec2 position);
  /// The system took a pointer away (a cancelled touch, focus lost with the pointer down): the handler
  /// that took its press receives OnPointerCancel at the last position seen, and the pointer is up. A
  /// pointer that is not down is ignored.
  void PointerCancel(int pointerId);
  /// PointerCancel for every pointer that is down when the event is handled (the window lost focus).
  void CancelAllPointers();
  /// Wheel movement; positive is away from the user.
  void Scroll(float deltaY);
  /// The player asked to go back (Escape on a desktop, the back button of a phone): at the input step,
  /// the first enabled back handler of the loaded scenes (IBackHandler, in FindObjectOfType order)
  /// receives it.
  void Back();

  /// Pointers that are down after this frame's input, in the order they went down.
  int touchCount() const;
  /// An index outside 0..touchCount()-1 reads as a touch at the origin that does not move.
  const Touch& GetTouch(int index) const;
  /// This frame's wheel movement; 0 in a frame without scrolling.
  float scrollDelta() const;

  /// How far a pointer must move from its press before a drag begins, in dp (density-independent
  /// pixels): a finger's wobble is the same size on every screen.
  static constexpr float kDragThresholdDp = 8.0f;
  /// The drag threshold in physical pixels on this world's screen: kDragThresholdDp x pixel ratio.
  float dragThreshold() const;

  // Frame loop.
  /// The input step: raw events become pointer events and the frame's touch and scroll state.
  void Dispatch();
  /// Where each pointer stands now is where the next frame's movement is measured from.
  void EndFrame();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
