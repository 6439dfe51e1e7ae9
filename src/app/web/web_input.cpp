/*
 * Routes browser events to the host's pointer slots in two stages. Plain callbacks registered with
 * Emscripten unpack each event and recover the WebInput from the user data pointer. Its methods
 * then turn CSS pixels into screen pixels and name the pointer source. The conversion relies on
 * the scale and height last given to SetCanvasScale, so that call has to come before the first
 * event; until then the height is 0 and a Y below the top edge comes out negative.
 */
#include "app/web/web_input.h"

#include <emscripten/html5.h>

#include "app/host/pointer_slots.h"

namespace web {
namespace {

WebInput& Self(void* userData) { return *static_cast<WebInput*>(userData); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
  WebInput& input = Self(userData);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event lists the fingers that are merely still down as well as those it is about; without
    // this test a second finger's touchstart would press the first one again.
    if (!t.isChanged) continue;
    double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        input.TouchDown(t.identifier, x, y);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        input.TouchMove(t.identifier, x, y);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        input.TouchUp(t.identifier, x, y);
        break;
      // Only four touch types are registered with this callback, so what is left here is
      // touchcancel.
      default:
        input.TouchCancel(t.identifier);
        break;
    }
  }
  return EM_TRUE;  // no page scroll or zoom, and no mouse events made up from the touches
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
  WebInput& input = Self(userData);
  double x = static_cast<double>(e->targetX), y = static_cast<double>(e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) input.MouseDown(x, y);
  // Moves pass with no button test, so the slots also hear of the mouse hovering.
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input.MouseMove(x, y);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) input.MouseUp(x, y);
  return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* userData) {
  // One notch is about 100 pixels or 3 lines, whatever the browser counts in.
  double notches = e->deltaY;
  // In pixel mode a deltaY of 120 gives 1.2 notches; in line mode 6 gives 2. Page mode matches
  // neither test, so one page counts as one notch.
  if (e->deltaMode == DOM_DELTA_PIXEL) notches /= 100.0;
  if (e->deltaMode == DOM_DELTA_LINE) notches /= 3.0;
  Self(userData).Wheel(notches);
  return EM_TRUE;
}

// Once focus is gone the release may never be delivered here, which would leave a pointer held
// down. EM_FALSE leaves the browser's own handling of the event alone.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* userData) {
  Self(userData).CancelAll();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
  if (e->hidden) Self(userData).CancelAll();
  return EM_FALSE;
}

}  // namespace

// Each registration hands out `this` as user data, so the object must stay at one address while it
// listens. The target's name is kept because the destructor needs it again.
WebInput::WebInput(host::PointerSlots& slots, const char* target) : slots_(slots), target_(target) {
  emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
  // Moves and releases outside the canvas still belong to a drag begun on it.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_wheel_callback(target, this, EM_TRUE, OnWheel);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
}

// A null callback removes the listener. This list has to mirror the constructor's, target for
// target: a listener left behind would call into a destroyed object.
WebInput::~WebInput() {
  const char* target = target_.c_str();
  emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_wheel_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

// Both values must describe the same canvas size, since ToScreen scales Y by one and flips it with
// the other.
void WebInput::SetCanvasScale(double pixelsPerCssPixel, int backingHeight) {
  scale_ = pixelsPerCssPixel;
  backingHeight_ = backingHeight;
}

// With scale 2 and backing height 1200, CSS (100, 50) becomes (200, 1100). Nothing is clamped: CSS
// Y 650 gives -100, so a drag can carry on past the canvas edge.
engine::Vec2 WebInput::ToScreen(double cssX, double cssY) const {
  return {static_cast<float>(cssX * scale_), static_cast<float>(backingHeight_ - cssY * scale_)};
}

namespace {

// Browser touch identifiers are unique among the touches down at once, on the one touch surface.
host::PointerSource Touch(long identifier) { return host::PointerSource::Finger(0, identifier); }

}  // namespace

void WebInput::TouchDown(long identifier, double cssX, double cssY) {
  slots_.Down(Touch(identifier), ToScreen(cssX, cssY));
}

void WebInput::TouchMove(long identifier, double cssX, double cssY) {
  slots_.Move(Touch(identifier), ToScreen(cssX, cssY));
}

void WebInput::TouchUp(long identifier, double cssX, double cssY) {
  slots_.Up(Touch(identifier), ToScreen(cssX, cssY));
}

// Taken back without a release: nothing it was dragging is dropped where the finger stood.
void WebInput::TouchCancel(long identifier) { slots_.Cancel(Touch(identifier)); }

void WebInput::MouseDown(double cssX, double cssY) {
  slots_.Down(host::PointerSource::Mouse(), ToScreen(cssX, cssY));
}

void WebInput::MouseMove(double cssX, double cssY) {
  slots_.Move(host::PointerSource::Mouse(), ToScreen(cssX, cssY));
}

// Releases are heard on the whole window, so one can arrive whose press was not on the canvas or
// was already cancelled.
void WebInput::MouseUp(double cssX, double cssY) {
  slots_.Up(host::PointerSource::Mouse(), ToScreen(cssX, cssY));
}

void WebInput::Wheel(double notchesTowardsUser) {
  // The game's wheel counts positive away from the user, the browser's towards.
  slots_.Scroll(static_cast<float>(-notchesTowardsUser));
}

// Losing focus and being hidden can both happen in one tab switch, so a second call may find no
// pointer left down.
void WebInput::CancelAll() { slots_.CancelAll(); }

}  // namespace web
