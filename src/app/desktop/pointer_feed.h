#pragma once
// Turns SDL's mouse, finger and wheel events into the game's pointers, in the game's screen pixels
// (origin bottom-left, Y up).
//
// The left mouse button and each finger on a touch screen go to the host's pointer slots, which hand
// out the ids. SDL can synthesise mouse events from touches and touches from the mouse; those copies
// are dropped, so that one finger never feeds two pointers.
#include <SDL.h>

#include "app/host/pointer_slots.h"
#include "engine/core/math.h"

namespace desktop {

class PointerFeed {
 public:
  /// Pointers the game tells apart (ids 0..kMaxPointers-1); further fingers are ignored.
  static constexpr int kMaxPointers = host::PointerSlots::kMaxPointers;

  /// The slots are not owned and must outlive the feed.
  explicit PointerFeed(host::PointerSlots& slots) : slots_(slots) {}

  /// The window's size in SDL's window units and its drawable size in pixels (they differ on a
  /// high-DPI screen).
  void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  /// Feeds one event; events other than mouse, finger, wheel and focus loss are ignored.
  void Handle(const SDL_Event& event);
  /// Cancels every pointer that is down (focus lost, window hidden).
  void CancelAll();

  /// Pointers down now.
  int downCount() const { return slots_.downCount(); }

 private:
  engine::Vec2 FromWindow(int x, int y) const;
  engine::Vec2 FromFinger(float x, float y) const;

  host::PointerSlots& slots_;
  int windowWidth_ = 1, windowHeight_ = 1;
  int pixelWidth_ = 1, pixelHeight_ = 1;
};

}  // namespace desktop
