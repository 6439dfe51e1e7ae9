#pragma once
// What the desktop game's keys do, apart from the window loop so that the table can be tested.
#include <SDL.h>

namespace desktop {

enum class KeyAction {
  kNone,
  /// Escape: the game's "back" (closes the open dialog, or asks before quitting).
  kBack,
  /// F11 or Alt+Enter: fullscreen on or off.
  kToggleFullscreen,
};

/// The action of a key press; held keys repeating do nothing again.
KeyAction ActionForKey(const SDL_KeyboardEvent& key);

}  // namespace desktop
