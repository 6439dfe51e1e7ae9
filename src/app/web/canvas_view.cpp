#include "app/web/canvas_view.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include "engine/world.h"

namespace web {

struct CanvasView::Impl {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
};

CanvasView::CanvasView() : impl_(std::make_unique<Impl>()) {}
CanvasView::~CanvasView() {
  if (impl_->context) emscripten_webgl_destroy_context(impl_->context);
}

bool CanvasView::Init(const char* target, const std::string&, std::string* error) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.antialias = EM_TRUE;
  attrs.preserveDrawingBuffer = EM_FALSE;
  impl_->context = emscripten_webgl_create_context(target, &attrs);
  if (impl_->context <= 0) {
    impl_->context = 0;
    if (error) *error = "This browser cannot run WebGL 2, which the game needs to draw.";
    return false;
  }
  emscripten_webgl_make_context_current(impl_->context);
  return true;
}

void CanvasView::Draw(engine::World&, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.55f, 0.75f, 0.45f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace web
