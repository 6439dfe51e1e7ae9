#pragma once
// The canvas's WebGL2 context: made once, and watched for the browser taking it away (phones drop the
// contexts of background tabs) and handing it back, which the host hears of so that it rebuilds what it
// draws with and draws the same frame again.
#include <emscripten/html5.h>

#include <string>

namespace host {
class GameHost;
}

namespace web {

class CanvasView {
 public:
  CanvasView() = default;
  /// Stops listening, then destroys the context; the host's renderer must be gone by then.
  ~CanvasView();
  CanvasView(const CanvasView&) = delete;
  CanvasView& operator=(const CanvasView&) = delete;

  /// Makes a WebGL2 context on `target` ("#canvas") current. False, with `error` set, when WebGL2 is
  /// missing.
  bool Init(const char* target, std::string* error);
  /// Tells `game` (not owned; it must outlive the listening, which ends with this object) when the
  /// context is lost and when it is back.
  void Watch(host::GameHost& game);

 private:
  static EM_BOOL OnLost(int, const void*, void* self);
  static EM_BOOL OnRestored(int, const void*, void* self);

  std::string target_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  host::GameHost* game_ = nullptr;
};

}  // namespace web
