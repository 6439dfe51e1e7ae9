/*
 * Draws a frame in two steps through one shared draw list: Build fills it from the world, and
 * Submit hands whatever the last Build left there to the GL renderer. Init comes first, since it
 * looks up GL's entry points.
 */
#include "app/desktop/frame_painter.h"

// Keeps the header from declaring GL functions; glFinish is looked up at run time instead.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include "app/desktop/gl_window.h"
#include "app/render/gl_renderer.h"
#include "engine/render/draw_list.h"
#include "engine/world.h"

namespace desktop {

struct FramePainter::Impl {
  engine::DrawList list;
  render::GlRenderer renderer;
  // Set by Init, which fails without it, so Finish needs no check once Init has succeeded.
  PFNGLFINISHPROC finish = nullptr;
};

FramePainter::FramePainter() : impl_(new Impl) {}
FramePainter::~FramePainter() { delete impl_; }

bool FramePainter::Init(const std::filesystem::path& contentDir, std::string* error) {
  impl_->finish = reinterpret_cast<PFNGLFINISHPROC>(GlWindow::GetProcAddress("glFinish"));
  if (!impl_->finish) {
    if (error) *error = "no glFinish in the GL context";
    return false;
  }
  render::RendererConfig config;
  config.contentDir = contentDir;
  config.loader = &GlWindow::GetProcAddress;
  return impl_->renderer.Init(config, error);
}

void FramePainter::Build(engine::World& world) { engine::BuildDrawList(world, impl_->list); }

void FramePainter::Submit(int w, int h) { impl_->renderer.Draw(impl_->list, w, h); }

void FramePainter::Finish() { impl_->finish(); }

bool FramePainter::ReadPixels(int w, int h, std::vector<unsigned char>& rgba) {
  return impl_->renderer.ReadPixels(w, h, rgba);
}

int FramePainter::lastDrawCalls() const { return impl_->renderer.lastFrame().drawCalls; }

}  // namespace desktop
