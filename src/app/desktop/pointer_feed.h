#pragma once
// Turns SDL's mouse, finger and wheel events into the game's pointers, in the game's screen pixels
// (origin bottom-left, Y up).
//
// The left mouse button is one pointer, each finger on a touch screen another; a pointer id is the
// lowest one free when it goes down, so the mouse and a first finger are both pointer 0, as on a phone.
// SDL can synthesise mouse events from touches and touches from the mouse; those copies are dropped, so
// that one finger never feeds two pointers.
#include <SDL.h>

#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace desktop {

/// Where the pointers go: the engine's input path in the game, a recorder in tests.
class PointerSink {
 public:
  virtual ~PointerSink() = default;
  virtual void Down(int pointerId, engine::Vec2 pixels) = 0;
  virtual void Move(int pointerId, engine::Vec2 pixels) = 0;
  virtual void Up(int pointerId, engine::Vec2 pixels) = 0;
  /// The pointer went away without a release (the window lost the focus).
  virtual void Cancel(int pointerId) = 0;
  /// Wheel movement; positive is away from the user.
  virtual void Scroll(float deltaY) = 0;
};

class PointerFeed {
 public:
  /// Pointers the game tells apart (ids 0..kMaxPointers-1); further fingers are ignored.
  static constexpr int kMaxPointers = 10;

  /// The sink is not owned and must outlive the feed.
  explicit PointerFeed(PointerSink& sink) : sink_(sink) {}

  /// The window's size in SDL's window units and its drawable size in pixels (they differ on a
  /// high-DPI screen).
  void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  /// Feeds one event; events other than mouse, finger, wheel and focus loss are ignored.
  void Handle(const SDL_Event& event);
  /// Cancels every pointer that is down (focus lost, window hidden).
  void CancelAll();

  /// Pointers down now.
  int downCount() const;

 private:
  struct Slot {
    bool down = false;
    bool mouse = false;
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
  };
  int Claim();
  int FindFinger(SDL_TouchID touch, SDL_FingerID finger) const;
  int FindMouse() const;
  engine::Vec2 FromWindow(int x, int y) const;
  engine::Vec2 FromFinger(float x, float y) const;

  PointerSink& sink_;
  std::array<Slot, kMaxPointers> slots_{};
  int windowWidth_ = 1, windowHeight_ = 1;
  int pixelWidth_ = 1, pixelHeight_ = 1;
};

}  // namespace desktop
