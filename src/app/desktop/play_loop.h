#pragma once
// Interactive play: the window's input into the game, fixed game steps from the display's frames, one
// draw per displayed frame.
#include <optional>

#include "app/desktop/window_frame.h"

namespace desktop {

/// Plays until the window is closed, the player confirms quitting (Escape asks) or (when given)
/// `frameLimit` game steps have run. Escape is the game's "back"; F11 and Alt+Enter toggle fullscreen.
/// Returns the exit code (0).
int PlayLoop(WindowFrame& frame, std::optional<long> frameLimit);

}  // namespace desktop
