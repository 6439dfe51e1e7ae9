#pragma once
// A GL ES 3 context without a window (EGL, Mesa's surfaceless platform) drawing into an offscreen
// framebuffer: for pictures of the game on machines without a display.
#include <memory>
#include <string>

namespace snapshot {

class OffscreenGl {
 public:
  OffscreenGl();
  ~OffscreenGl();
  /// Makes the context current with a colour and depth target of that size; false with the reason.
  bool Create(int width, int height, std::string* error);
  /// The context's GL entry points, for the renderer.
  static void* Proc(const char* name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace snapshot
