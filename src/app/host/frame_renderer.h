#pragma once
// What draws the host's frames: the GL renderer on a platform with a screen, nothing in the headless
// runner and the tools. The host's core knows only this interface, so tools never link GL.
#include <string>

namespace engine {
struct DrawList;
}

namespace host {

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;

  /// Draws the list into the current framebuffer of `width` x `height` pixels; nothing while not ready.
  virtual void Draw(const engine::DrawList& list, int width, int height) = 0;
  /// Whether device objects exist to draw with.
  virtual bool ready() const = 0;

  /// Frees every device object in the current context (before the context is replaced on purpose).
  virtual void DestroyDeviceObjects() = 0;
  /// The context went away with every object in it (a lost WebGL context): the renderer forgets them
  /// without calling into GL.
  virtual void ForgetDeviceObjects() = 0;
  /// Makes every device object again in the context now current. False with the reason.
  virtual bool CreateDeviceObjects(std::string* error) = 0;
};

}  // namespace host
