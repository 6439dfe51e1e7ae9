/*
 * Turns one SDL key event into at most one action; releases and auto-repeats give kNone, so
 * holding F11 toggles fullscreen once.
 */
#include "app/desktop/desktop_keys.h"

namespace desktop {

KeyAction ActionForKey(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat) return KeyAction::kNone;
  const SDL_Keycode code = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (code == SDLK_ESCAPE) return KeyAction::kBack;
  if (code == SDLK_F11) return KeyAction::kToggleFullscreen;
  if (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER)) return KeyAction::kToggleFullscreen;
  return KeyAction::kNone;
}

}  // namespace desktop
