#pragma once
// The host's renderer on a platform with a GL ES 3 / WebGL2 context: the GL renderer behind the host's
// FrameRenderer interface. The platform makes its context current and hands over its GL loader.
#include <filesystem>
#include <memory>
#include <string>

#include "app/host/frame_renderer.h"
#include "app/render/gl_renderer.h"

namespace host {

class GlFrameRenderer final : public FrameRenderer {
 public:
  /// Needs the platform's context current; null with the reason when the renderer cannot start there.
  /// `loader`: the platform's GL entry points (null on the web, where GL is linked).
  static std::unique_ptr<GlFrameRenderer> Create(const std::filesystem::path& contentDir,
                                                 render::GlProcLoader loader, std::string* error);

  void Draw(const engine::DrawList& list, int width, int height) override { gl_.Draw(list, width, height); }
  bool ready() const override { return gl_.ready(); }
  void DestroyDeviceObjects() override { gl_.DestroyDeviceObjects(); }
  void ForgetDeviceObjects() override { gl_.ForgetDeviceObjects(); }
  bool CreateDeviceObjects(std::string* error) override { return gl_.CreateDeviceObjects(error); }

  /// The renderer itself: the last frame's pixels and counts.
  render::GlRenderer& gl() { return gl_; }

 private:
  GlFrameRenderer() = default;
  render::GlRenderer gl_;
};

}  // namespace host
