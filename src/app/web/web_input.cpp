/*
 * Turns browser events into pointer calls on the world's input system. The static callbacks
 * recover the WebInput from userData and forward CSS positions, which ToScreen converts using the
 * last SetCanvasScale values. Touches and the mouse share one table of pointer ids: a press claims
 * a free id, moves and the release reuse it, and a release or cancel frees it.
 */
#include "app/web/web_input.h"

#include <emscripten/html5.h>

#include "engine/input/input_system.h"
#include "engine/world.h"

namespace web {
namespace {

WebInput& Self(void* userData) { return *static_cast<WebInput*>(userData); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
  WebInput& input = Self(userData);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event also lists fingers that did not change; without this check, one finger lifting
    // would release the others too.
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
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input.MouseMove(x, y);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) input.MouseUp(x, y);
  return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* userData) {
  // One notch is about 100 pixels or 3 lines, whatever the browser counts in.
  double notches = e->deltaY;
  // A deltaY of 100 pixels or of 3 lines both give 1 notch; a delta in pages passes through
  // unscaled.
  if (e->deltaMode == DOM_DELTA_PIXEL) notches /= 100.0;
  if (e->deltaMode == DOM_DELTA_LINE) notches /= 3.0;
  Self(userData).Wheel(notches);
  return EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* userData) {
  Self(userData).CancelAll();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
  if (e->hidden) Self(userData).CancelAll();
  return EM_FALSE;
}

}  // namespace

WebInput::WebInput(engine::World& world, const char* target) : world_(world) {
  // The browser keeps this raw pointer as userData, so the object must stay at the same address
  // while the callbacks are registered.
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

void WebInput::SetCanvasScale(double pixelsPerCssPixel, int backingHeight) {
  scale_ = pixelsPerCssPixel;
  backingHeight_ = backingHeight;
}

// Scales first, then flips Y within the backing store: at scale 2 and height 1200, CSS (100, 50)
// becomes (200, 1100).
engine::Vec2 WebInput::ToScreen(double cssX, double cssY) const {
  return {static_cast<float>(cssX * scale_), static_cast<float>(backingHeight_ - cssY * scale_)};
}

// Claiming records the identifier but leaves down_ unset, so the caller must set it or the id
// still counts as free. The search skips the mouse's id, whose touches_ entry may hold a stale
// identifier from an earlier touch.
int WebInput::PointerFor(long identifier, bool claim) {
  for (int p = 0; p < kPointers; ++p)
    if (down_[p] && p != mousePointer_ && touches_[p] == identifier) return p;
  if (!claim) return -1;
  for (int p = 0; p < kPointers; ++p) {
    if (down_[p]) continue;
    touches_[p] = identifier;
    return p;
  }
  return -1;  // more fingers than the game follows: the extra ones are ignored
}

void WebInput::TouchDown(long identifier, double cssX, double cssY) {
  // A repeated start for a finger already down is ignored, so it cannot take a second id.
  if (PointerFor(identifier, false) >= 0) return;
  int p = PointerFor(identifier, true);
  if (p < 0) return;
  down_[p] = true;
  world_.input().PointerDown(p, ToScreen(cssX, cssY));
}

void WebInput::TouchMove(long identifier, double cssX, double cssY) {
  int p = PointerFor(identifier, false);
  if (p < 0) return;
  world_.input().PointerMove(p, ToScreen(cssX, cssY));
}

void WebInput::TouchUp(long identifier, double cssX, double cssY) {
  int p = PointerFor(identifier, false);
  if (p < 0) return;
  // Frees the id for the next touch; later events with this identifier find no pointer and are
  // dropped.
  down_[p] = false;
  world_.input().PointerUp(p, ToScreen(cssX, cssY));
}

void WebInput::TouchCancel(long identifier) {
  int p = PointerFor(identifier, false);
  if (p >= 0) Cancel(p);
}

void WebInput::MouseDown(double cssX, double cssY) {
  if (mousePointer_ >= 0) return;
  // Takes the lowest id no finger holds: with touches on 0 and 1, the mouse becomes pointer 2.
  // With all ten taken, the press is ignored.
  for (int p = 0; p < kPointers && mousePointer_ < 0; ++p)
    if (!down_[p]) mousePointer_ = p;
  if (mousePointer_ < 0) return;
  down_[mousePointer_] = true;
  world_.input().PointerDown(mousePointer_, ToScreen(cssX, cssY));
}

void WebInput::MouseMove(double cssX, double cssY) {
  // Moves with no press in progress stop here, so hovering sends nothing to the world.
  if (mousePointer_ < 0) return;
  world_.input().PointerMove(mousePointer_, ToScreen(cssX, cssY));
}

void WebInput::MouseUp(double cssX, double cssY) {
  // The window reports releases of presses that began elsewhere on the page; those have no pointer
  // to lift.
  if (mousePointer_ < 0) return;
  down_[mousePointer_] = false;
  world_.input().PointerUp(mousePointer_, ToScreen(cssX, cssY));
  mousePointer_ = -1;
}

void WebInput::Wheel(double notchesTowardsUser) {
  // The game's wheel counts positive away from the user, the browser's towards.
  world_.input().Scroll(static_cast<float>(-notchesTowardsUser));
}

void WebInput::Cancel(int pointer) {
  down_[pointer] = false;
  if (pointer == mousePointer_) mousePointer_ = -1;
  // Taken back without a release: nothing it was dragging is dropped where the finger stood.
  world_.input().PointerCancel(pointer);
}

// Cancelled ids are free at once, so a late move or release from the same finger or mouse press is
// ignored.
void WebInput::CancelAll() {
  for (int p = 0; p < kPointers; ++p)
    if (down_[p]) Cancel(p);
}

}  // namespace web
