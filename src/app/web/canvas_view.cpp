/*
 * Draws the game's world into a canvas of the page through WebGL 2. Init creates the context and
 * starts the renderer on it, and must succeed before Draw is called; Draw then refills one draw
 * list that is kept between frames.
 */
#include "app/web/canvas_view.h"

#include <emscripten/html5.h>

#include "app/render/gl_renderer.h"
#include "engine/render/draw_list.h"
#include "engine/world.h"

namespace web {

struct CanvasView::Impl {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  render::GlRenderer renderer;
  engine::DrawList list;
};

CanvasView::CanvasView() : impl_(std::make_unique<Impl>()) {}
CanvasView::~CanvasView() {
  if (impl_->context) emscripten_webgl_destroy_context(impl_->context);
}

bool CanvasView::Init(const char* target, const std::string& contentDir, std::string* error) {
  EmscriptenWebGLContextAttributes attrs;
  // Fills in every default, so it must run before the changes below.
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  // Without an alpha channel the page cannot show through the canvas.
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.antialias = EM_TRUE;
  attrs.preserveDrawingBuffer = EM_FALSE;
  impl_->context = emscripten_webgl_create_context(target, &attrs);
  if (impl_->context <= 0) {
    // Failure may give a negative handle, which the destructor would take for a live context; zero
    // makes it skip the call.
    impl_->context = 0;
    if (error) *error = "This browser cannot run WebGL 2, which the game needs to draw.";
    return false;
  }
  emscripten_webgl_make_context_current(impl_->context);
  render::RendererConfig config;
  config.contentDir = contentDir;
  std::string why;
  if (!impl_->renderer.Init(config, &why)) {
    if (error) *error = "The game cannot draw here: " + why;
    return false;
  }
  return true;
}

void CanvasView::Draw(engine::World& world, int width, int height) {
  engine::BuildDrawList(world, impl_->list);
  impl_->renderer.Draw(impl_->list, width, height);
}

}  // namespace web
