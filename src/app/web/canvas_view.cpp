#include "app/web/canvas_view.h"

#include "app/host/game_host.h"
#include "app/web/page.h"

namespace web {

CanvasView::~CanvasView() {
  if (!target_.empty()) {
    emscripten_set_webglcontextlost_callback(target_.c_str(), nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextrestored_callback(target_.c_str(), nullptr, EM_TRUE, nullptr);
  }
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool CanvasView::Init(const char* target, std::string* error) {
  target_ = target;
  // The page has usually made this context already (web/index.html, while the game downloaded); the
  // canvas then hands that one back, with the page's attributes: keep both lists the same.
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.premultipliedAlpha = EM_TRUE;
  attrs.antialias = EM_TRUE;
  attrs.preserveDrawingBuffer = EM_FALSE;
  context_ = emscripten_webgl_create_context(target, &attrs);
  if (context_ <= 0) {
    context_ = 0;
    if (error) *error = "This browser cannot run WebGL 2, which the game needs to draw.";
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  return true;
}

void CanvasView::Watch(host::GameHost& game) {
  game_ = &game;
  // Returning true lets the browser restore the context later (the event's default is to give it up).
  emscripten_set_webglcontextlost_callback(target_.c_str(), this, EM_TRUE, &CanvasView::OnLost);
  emscripten_set_webglcontextrestored_callback(target_.c_str(), this, EM_TRUE, &CanvasView::OnRestored);
}

EM_BOOL CanvasView::OnLost(int, const void*, void* self) {
  auto* view = static_cast<CanvasView*>(self);
  if (view->game_) view->game_->DrawingLost();
  ConsoleLine("wirefield: the drawing context was lost; the game waits for it");
  return EM_TRUE;
}

EM_BOOL CanvasView::OnRestored(int, const void*, void* self) {
  auto* view = static_cast<CanvasView*>(self);
  emscripten_webgl_make_context_current(view->context_);
  std::string error;
  if (view->game_ && !view->game_->DrawingRestored(&error)) {
    ShowFatalError("The game cannot draw again after the browser restored its drawing: " + error);
    return EM_TRUE;
  }
  ConsoleLine("wirefield: the drawing context is back; the frame is drawn again");
  return EM_TRUE;
}

}  // namespace web
