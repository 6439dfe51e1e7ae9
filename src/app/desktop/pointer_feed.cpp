/*
 * Converts SDL events into calls on the host's pointer slots. Handle is the entry point: it picks
 * the source, turns the position into drawable pixels with FromWindow (mouse) or FromFinger
 * (touch), and passes it to Down, Move or Up. Both conversions read the sizes last given to
 * SetWindowSize, so that call has to come before the first event and again after each resize.
 */
#include "app/desktop/pointer_feed.h"

namespace desktop {
namespace {

host::PointerSource FingerOf(const SDL_TouchFingerEvent& e) {
  return host::PointerSource::Finger(static_cast<std::int64_t>(e.touchId),
                                     static_cast<std::int64_t>(e.fingerId));
}

}  // namespace

// A size of zero or less is stored as 1, so FromWindow never divides by zero.
void PointerFeed::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
  pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
}

// The centre of the window pixel under the mouse, flipped so that Y grows upwards.
engine::Vec2 PointerFeed::FromWindow(int x, int y) const {
  // With a window 300 units high and 600 pixels tall, sy is 2: row 0 maps to 600 - 0.5 * 2 = 599,
  // just under the top edge.
  float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  return {(static_cast<float>(x) + 0.5f) * sx,
          static_cast<float>(pixelHeight_) - (static_cast<float>(y) + 0.5f) * sy};
}

// Finger positions come normalised to the window, 0..1 from the top-left corner.
engine::Vec2 PointerFeed::FromFinger(float x, float y) const {
  return {x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_)};
}

void PointerFeed::Handle(const SDL_Event& e) {
  const host::PointerSource mouse = host::PointerSource::Mouse();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      slots_.Down(mouse, FromWindow(e.button.x, e.button.y));
      return;
    case SDL_MOUSEMOTION:
      // Motion is passed on whether or not a button is held, unlike presses and releases, which
      // count for the left button alone.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      slots_.Move(mouse, FromWindow(e.motion.x, e.motion.y));
      return;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      slots_.Up(mouse, FromWindow(e.button.x, e.button.y));
      return;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      slots_.Down(FingerOf(e.tfinger), FromFinger(e.tfinger.x, e.tfinger.y));
      return;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      slots_.Move(FingerOf(e.tfinger), FromFinger(e.tfinger.x, e.tfinger.y));
      return;
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      slots_.Up(FingerOf(e.tfinger), FromFinger(e.tfinger.x, e.tfinger.y));
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float dy = e.wheel.preciseY;
      // A flipped wheel reports its values with the opposite sign; negating them gives both
      // settings one meaning. A purely horizontal scroll leaves dy at 0 and is not passed on.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy != 0.0f) slots_.Scroll(dy);
      return;
    }
    case SDL_WINDOWEVENT:
      // The release may go to another window once the focus is gone, so a pointer still down would
      // otherwise stay down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
          e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        CancelAll();
      return;
    default:
      return;
  }
}

void PointerFeed::CancelAll() { slots_.CancelAll(); }

}  // namespace desktop
