/*
 * Keeps a table of slots in which the index is the pointer id the sink sees. A press claims a free
 * slot and records its source, moves and releases look the slot up by that source, and a release
 * or a cancel frees it. Events whose source holds no slot go no further. SetWindowSize must run
 * before the first event and after each resize, as positions are scaled by the sizes it stores.
 */
#include "app/desktop/pointer_feed.h"

namespace desktop {

// Sizes below 1 become 1, because FromWindow divides by the window's size.
void PointerFeed::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
  pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
}

int PointerFeed::downCount() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.down ? 1 : 0;
  return n;
}

// Only finds the slot: it stays free until the caller fills it. Returns -1 when all are taken.
int PointerFeed::Claim() {
  for (int i = 0; i < kMaxPointers; ++i)
    if (!slots_[i].down) return i;
  return -1;
}

// A freed slot keeps its old ids, so the down flag has to be tested along with them.
int PointerFeed::FindFinger(SDL_TouchID touch, SDL_FingerID finger) const {
  for (int i = 0; i < kMaxPointers; ++i) {
    const Slot& s = slots_[i];
    if (s.down && !s.mouse && s.touch == touch && s.finger == finger) return i;
  }
  return -1;
}

int PointerFeed::FindMouse() const {
  for (int i = 0; i < kMaxPointers; ++i)
    if (slots_[i].down && slots_[i].mouse) return i;
  return -1;
}

// The centre of the window pixel under the mouse, flipped so that Y grows upwards.
engine::Vec2 PointerFeed::FromWindow(int x, int y) const {
  // For a 360x640 window with 720x1280 pixels both scales are 2, so the mouse at (0, 0) lands on
  // (1, 1279).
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
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      // A second press without a release between them must not claim another slot for the same
      // mouse.
      if (FindMouse() >= 0) return;
      int id = Claim();
      if (id < 0) return;
      slots_[id] = Slot{true, true, 0, 0};
      sink_.Down(id, FromWindow(e.button.x, e.button.y));
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      int id = FindMouse();
      if (id >= 0) sink_.Move(id, FromWindow(e.motion.x, e.motion.y));
      return;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      int id = FindMouse();
      if (id < 0) return;
      // Looked up before it is freed: FindMouse sees only slots that are down.
      slots_[id].down = false;
      sink_.Up(id, FromWindow(e.button.x, e.button.y));
      return;
    }
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      if (FindFinger(e.tfinger.touchId, e.tfinger.fingerId) >= 0) return;
      int id = Claim();
      if (id < 0) return;
      slots_[id] = Slot{true, false, e.tfinger.touchId, e.tfinger.fingerId};
      sink_.Down(id, FromFinger(e.tfinger.x, e.tfinger.y));
      return;
    }
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      int id = FindFinger(e.tfinger.touchId, e.tfinger.fingerId);
      if (id >= 0) sink_.Move(id, FromFinger(e.tfinger.x, e.tfinger.y));
      return;
    }
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      int id = FindFinger(e.tfinger.touchId, e.tfinger.fingerId);
      if (id < 0) return;
      slots_[id].down = false;
      sink_.Up(id, FromFinger(e.tfinger.x, e.tfinger.y));
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float dy = e.wheel.preciseY;
      // With flipped scrolling SDL reports the opposite sign, so it is turned back to keep
      // positive meaning away from the user.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy != 0.0f) sink_.Scroll(dy);
      return;
    }
    case SDL_WINDOWEVENT:
      // The release may never arrive once the window is left. If it does come later, it finds no
      // slot and is dropped.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
          e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        CancelAll();
      return;
    default:
      return;
  }
}

void PointerFeed::CancelAll() {
  for (int i = 0; i < kMaxPointers; ++i) {
    if (!slots_[i].down) continue;
    slots_[i].down = false;
    sink_.Cancel(i);
  }
}

}  // namespace desktop
