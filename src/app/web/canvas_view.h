#pragma once
// The canvas's WebGL2 context and what draws the world into it.
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace web {

class CanvasView {
 public:
  CanvasView();
  ~CanvasView();
  CanvasView(const CanvasView&) = delete;
  CanvasView& operator=(const CanvasView&) = delete;

  /// Makes a WebGL2 context on `target` ("#canvas") and loads what drawing needs from `contentDir`.
  /// False, with `error` set, when WebGL2 is missing or the renderer cannot start.
  bool Init(const char* target, const std::string& contentDir, std::string* error);
  /// Draws the world's current frame into a backing store of `width` x `height` pixels.
  void Draw(engine::World& world, int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace web
