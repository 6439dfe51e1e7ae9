#pragma once
// Interactive play: the window's input into the game, fixed game steps from the display's frames, one
// draw per displayed frame.
#include <optional>

#include "app/desktop/window_frame.h"

namespace desktop {

/// Plays until the window is closed, Escape is pressed or (when given) `frameLimit` game steps have run.
/// Returns the exit code (0).
int PlayLoop(WindowFrame& frame, std::optional<long> frameLimit);

}  // namespace desktop
