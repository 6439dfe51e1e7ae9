#pragma once
// The browser's touch, mouse and wheel input on the canvas, handed to the world's input system in
// screen pixels (the canvas's backing pixels, origin bottom-left, Y up).
#include <array>

#include "engine/core/math.h"

namespace engine {
class World;
}

namespace web {

class WebInput {
 public:
  /// Listens on the canvas `target` ("#canvas") and the window; `world` is not owned and must outlive
  /// the listeners, which stay for the page's life (the game never ends before the page does).
  WebInput(engine::World& world, const char* target);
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
  static constexpr int kPointers = 10;
  /// The pointer id a browser touch holds, or -1; `claim` hands out the lowest free id.
  int PointerFor(long identifier, bool claim);
  engine::Vec2 ToScreen(double cssX, double cssY) const;
  void Cancel(int pointer);

  engine::World& world_;
  double scale_ = 1.0;
  int backingHeight_ = 0;
  // Browser touch identifiers by pointer id; the mouse takes pointer 0 when it is free.
  std::array<long, kPointers> touches_{};
  std::array<bool, kPointers> down_{};
  int mousePointer_ = -1;
};

}  // namespace web
