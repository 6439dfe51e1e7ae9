#pragma once
// The browser's touch, mouse and wheel input on the canvas, handed to the host's pointer slots in
// screen pixels (the canvas's backing pixels, origin bottom-left, Y up).
#include <string>

#include "engine/core/math.h"

namespace host {
class PointerSlots;
}

namespace web {

class WebInput {
 public:
  /// Listens on the canvas `target` ("#canvas") and the window; the slots are not owned and must
  /// outlive this object, whose destructor stops the listening.
  WebInput(host::PointerSlots& slots, const char* target);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  /// Backing pixels per CSS pixel of the canvas, and its backing height: set by the front-end each
  /// frame after it sized the canvas.
  void SetCanvasScale(double pixelsPerCssPixel, int backingHeight);
  /// Takes back every pointer that is down (the page lost focus or was hidden).
  void CancelAll();

  // Called from the browser's callbacks.
  void TouchDown(long identifier, double cssX, double cssY);
  void TouchMove(long identifier, double cssX, double cssY);
  void TouchUp(long identifier, double cssX, double cssY);
  void TouchCancel(long identifier);
  void MouseDown(double cssX, double cssY);
  void MouseMove(double cssX, double cssY);
  void MouseUp(double cssX, double cssY);
  void Wheel(double notchesTowardsUser);

 private:
  engine::Vec2 ToScreen(double cssX, double cssY) const;

  host::PointerSlots& slots_;
  std::string target_;
  double scale_ = 1.0;
  int backingHeight_ = 0;
};

}  // namespace web
