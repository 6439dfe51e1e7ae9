#include "app/desktop/frame_painter.h"

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include "app/desktop/gl_window.h"
#include "engine/world.h"

namespace desktop {

struct FramePainter::Impl {
  PFNGLCLEARCOLORPROC clearColor = nullptr;
  PFNGLCLEARPROC clear = nullptr;
  PFNGLVIEWPORTPROC viewport = nullptr;
  PFNGLFINISHPROC finish = nullptr;
  PFNGLREADPIXELSPROC readPixels = nullptr;
};

FramePainter::FramePainter() : impl_(new Impl) {}
FramePainter::~FramePainter() { delete impl_; }

bool FramePainter::Init(const std::filesystem::path&, std::string* error) {
  impl_->clearColor = reinterpret_cast<PFNGLCLEARCOLORPROC>(GlWindow::GetProcAddress("glClearColor"));
  impl_->clear = reinterpret_cast<PFNGLCLEARPROC>(GlWindow::GetProcAddress("glClear"));
  impl_->viewport = reinterpret_cast<PFNGLVIEWPORTPROC>(GlWindow::GetProcAddress("glViewport"));
  impl_->finish = reinterpret_cast<PFNGLFINISHPROC>(GlWindow::GetProcAddress("glFinish"));
  impl_->readPixels = reinterpret_cast<PFNGLREADPIXELSPROC>(GlWindow::GetProcAddress("glReadPixels"));
  if (!impl_->clearColor || !impl_->clear || !impl_->viewport || !impl_->finish || !impl_->readPixels) {
    if (error) *error = "GL entry points missing";
    return false;
  }
  return true;
}

void FramePainter::Build(engine::World&) {}

void FramePainter::Submit(int w, int h) {
  impl_->viewport(0, 0, w, h);
  impl_->clearColor(0.55f, 0.75f, 0.9f, 1.0f);
  impl_->clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void FramePainter::Finish() { impl_->finish(); }

bool FramePainter::ReadPixels(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  impl_->readPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's rows start at the bottom.
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 4);
  for (int y = 0; y < h / 2; ++y) {
    unsigned char* a = rgba.data() + static_cast<std::size_t>(y) * w * 4;
    unsigned char* b = rgba.data() + static_cast<std::size_t>(h - 1 - y) * w * 4;
    std::copy(a, a + row.size(), row.data());
    std::copy(b, b + row.size(), a);
    std::copy(row.data(), row.data() + row.size(), b);
  }
  return true;
}

}  // namespace desktop
