// The window's mouse, fingers and wheel as the game's pointers: ids, pixels, and no finger fed twice.
#include "app/desktop/pointer_feed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace desktop {
namespace {

// Writes each call down as a line of text, so a test can compare the kind, id, position and order
// of the calls with one vector comparison.
class Recorder final : public host::PointerSink {
 public:
  std::vector<std::string> calls;
  void Down(int id, engine::Vec2 p) override { Add("down", id, p); }
  void Move(int id, engine::Vec2 p) override { Add("move", id, p); }
  void Up(int id, engine::Vec2 p) override { Add("up", id, p); }
  void Cancel(int id) override { calls.push_back("cancel " + std::to_string(id)); }
  // %g drops trailing zeros: 1.0f is recorded as "scroll 1" and -0.5f as "scroll -0.5".
  void Scroll(float dy) override {
    char text[32];
    std::snprintf(text, sizeof text, "scroll %g", dy);
    calls.push_back(text);
  }

 private:
  void Add(const char* what, int id, engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %d %g %g", what, id, p.x, p.y);
    calls.push_back(text);
  }
};

// `which` 0 stands for a real mouse here; a case passes SDL_TOUCH_MOUSEID to imitate the copy SDL
// makes of a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The button state in the event stays zero even in the middle of a drag, so a "move" is recorded
// only if the feed itself remembers the press.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are shares of the window from its top-left corner, not window units: (0.25,
// 0.75) on 200 x 400 pixels becomes (50, 100), as 400 - 300 = 100.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The cast cuts towards zero, so -0.5 leaves `y` at 0 and the case expecting "scroll -0.5" passes
// only when `preciseY` is read.
SDL_Event Wheel(float dy, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = which;
  e.wheel.preciseY = dy;
  e.wheel.y = static_cast<Sint32>(dy);
  e.wheel.direction = direction;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// `expected` is the complete list of calls, so an extra call fails the case just as a missing one
// does.
struct Case {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> expected;
};

// A window of 100 x 200 units drawn at 200 x 400 pixels (a pixel ratio of 2): a mouse position is the
// centre of its window pixel, in drawable pixels from the bottom-left corner.
TEST(PointerFeed, TurnsWindowEventsIntoTheGamesPointers) {
  // Worked example: the press at (10, 20) has its centre at (10.5, 20.5), which doubles to (21,
  // 41) from the top; 400 - 41 gives y = 359.
  const std::vector<Case> cases = {
      {"the left button is pointer 0, in pixels from the bottom-left",
       {Button(SDL_MOUSEBUTTONDOWN, 10, 20), Motion(30, 40), Button(SDL_MOUSEBUTTONUP, 50, 199)},
       {"down 0 21 359", "move 0 61 319", "up 0 101 1"}},
      {"moving without a button and other buttons feed nothing",
       {Motion(5, 5), Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
        Button(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT)},
       {}},
      {"mouse events SDL makes from touches and touches it makes from the mouse are dropped",
       {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
        Button(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Motion(60, 100, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f, SDL_MOUSE_TOUCHID),
        Button(SDL_MOUSEBUTTONUP, 60, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 1, 0.25f, 0.75f)},
       {"down 0 100 200", "up 0 50 100"}},
      {"fingers take the lowest free ids and keep them until lifted",
       {Finger(SDL_FINGERDOWN, 11, 0.0f, 0.0f), Finger(SDL_FINGERDOWN, 12, 1.0f, 1.0f),
        Finger(SDL_FINGERMOTION, 12, 0.5f, 1.0f), Finger(SDL_FINGERUP, 11, 0.0f, 0.0f),
        Finger(SDL_FINGERDOWN, 13, 0.5f, 0.5f), Finger(SDL_FINGERUP, 12, 0.5f, 1.0f),
        Finger(SDL_FINGERUP, 13, 0.5f, 0.5f)},
       {"down 0 0 400", "down 1 200 0", "move 1 100 0", "up 0 0 400", "down 0 100 200", "up 1 100 0",
        "up 0 100 200"}},
      {"the mouse pressed while a finger is down is another pointer",
       {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Button(SDL_MOUSEBUTTONDOWN, 0, 0),
        Button(SDL_MOUSEBUTTONUP, 0, 0), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
       {"down 0 100 200", "down 1 1 399", "up 1 1 399", "up 0 100 200"}},
      {"losing the focus cancels every pointer down; their later releases are ignored",
       {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Button(SDL_MOUSEBUTTONDOWN, 0, 0),
        Window(SDL_WINDOWEVENT_FOCUS_LOST), Motion(3, 3), Button(SDL_MOUSEBUTTONUP, 0, 0),
        Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Window(SDL_WINDOWEVENT_FOCUS_LOST)},
       {"down 0 100 200", "down 1 1 399", "cancel 0", "cancel 1"}},
      {"the wheel scrolls, flipped wheels the other way, touchpad copies not at all",
       {Wheel(1.0f), Wheel(-0.5f), Wheel(2.0f, SDL_MOUSEWHEEL_FLIPPED),
        Wheel(1.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)},
       {"scroll 1", "scroll -0.5", "scroll -2"}},
  };
  for (const Case& c : cases) {
    // New objects for each case, so a pointer id or a held button cannot carry over into the next
    // one.
    Recorder recorder;
    host::PointerSlots slots(recorder);
    PointerFeed feed(slots);
    // The size comes before the events because positions are scaled and turned upside down with
    // it.
    feed.SetWindowSize(100, 200, 200, 400);
    for (const SDL_Event& e : c.events) feed.Handle(e);
    EXPECT_EQ(recorder.calls, c.expected) << c.name;
    // Each case ends with its pointers lifted or cancelled, so a count above 0 means a slot was
    // not given back.
    EXPECT_EQ(feed.downCount(), 0) << c.name;
  }
}

TEST(PointerFeed, FingersBeyondTheTenthAreIgnored) {
  Recorder recorder;
  host::PointerSlots slots(recorder);
  PointerFeed feed(slots);
  feed.SetWindowSize(100, 100, 100, 100);
  // Two more fingers than there are slots: with ten slots, fingers 0 to 9 get one and fingers 10
  // and 11 find none.
  for (int i = 0; i < PointerFeed::kMaxPointers + 2; ++i) feed.Handle(Finger(SDL_FINGERDOWN, i, 0.5f, 0.5f));
  EXPECT_EQ(feed.downCount(), PointerFeed::kMaxPointers);
  // This is the first finger that got no slot. Lifting it must record nothing, so the calls stay
  // at one "down" for each accepted finger.
  feed.Handle(Finger(SDL_FINGERUP, PointerFeed::kMaxPointers, 0.5f, 0.5f));
  EXPECT_EQ(recorder.calls.size(), static_cast<std::size_t>(PointerFeed::kMaxPointers));
  feed.CancelAll();
  // Ids start at 0, so the tenth pointer is 9, and it is the last to be cancelled.
  EXPECT_EQ(recorder.calls.back(), "cancel 9");
  EXPECT_EQ(feed.downCount(), 0);
}

}  // namespace
}  // namespace desktop
