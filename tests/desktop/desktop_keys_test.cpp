// The desktop game's keys: Escape is the game's "back", F11 and Alt+Enter switch fullscreen, held keys
// do nothing twice, other keys nothing at all.
#include "app/desktop/desktop_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace desktop {
namespace {

// The defaults make a fresh press with no modifier held, so a case spells out only what differs
// from that. The event starts zeroed, so nothing but these four fields can tell one case from
// another.
SDL_KeyboardEvent Key(SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
  SDL_KeyboardEvent e{};
  e.type = type;
  e.repeat = repeat;
  e.keysym.sym = code;
  e.keysym.mod = mod;
  return e;
}

TEST(DesktopKeys, EachKeyDoesWhatDesktopGamesDo) {
  struct Case {
    const char* name;
    SDL_KeyboardEvent key;
    KeyAction expected;
  };
  // SDL reports a held key as further SDL_KEYDOWN events with a nonzero `repeat`, so "held down"
  // cases pass 1 there and expect kNone. Without that, holding Alt+Enter would flip fullscreen
  // over and over.
  const std::vector<Case> cases = {
      {"Escape goes back", Key(SDLK_ESCAPE), KeyAction::kBack},
      {"Escape held down goes back once", Key(SDLK_ESCAPE, KMOD_NONE, SDL_KEYDOWN, 1), KeyAction::kNone},
      {"Escape let go does nothing", Key(SDLK_ESCAPE, KMOD_NONE, SDL_KEYUP), KeyAction::kNone},
      {"F11 toggles fullscreen", Key(SDLK_F11), KeyAction::kToggleFullscreen},
      {"left Alt+Enter toggles fullscreen", Key(SDLK_RETURN, KMOD_LALT), KeyAction::kToggleFullscreen},
      {"right Alt+keypad Enter toggles fullscreen", Key(SDLK_KP_ENTER, KMOD_RALT), KeyAction::kToggleFullscreen},
      {"Enter alone does nothing", Key(SDLK_RETURN), KeyAction::kNone},
      {"Ctrl+Enter does nothing", Key(SDLK_RETURN, KMOD_LCTRL), KeyAction::kNone},
      {"Alt+Enter held down toggles once", Key(SDLK_RETURN, KMOD_LALT, SDL_KEYDOWN, 1), KeyAction::kNone},
      {"a letter does nothing", Key(SDLK_q), KeyAction::kNone},
  };
  // EXPECT_EQ lets the remaining cases run after a failure, and the name says which one failed.
  for (const Case& c : cases) EXPECT_EQ(ActionForKey(c.key), c.expected) << c.name;
}

}  // namespace
}  // namespace desktop
