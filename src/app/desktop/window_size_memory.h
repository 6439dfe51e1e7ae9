#pragma once
// The desktop window's size, kept in the player's data folder so that the game opens as it was left.
#include <optional>

namespace engine {
class Storage;
}

namespace desktop {

struct WindowSize {
  int width = 0;  ///< SDL window units
  int height = 0;
};

/// The smallest window the interface fits in (window units): the panels are laid out for a phone's
/// portrait screen and their buttons must stay on screen.
inline constexpr WindowSize kMinWindowSize{360, 600};

/// The size kept by the last run; none when there is none, or it is damaged or smaller than the
/// minimum.
std::optional<WindowSize> ReadWindowSize(const engine::Storage& storage);
/// Keeps the size (an atomic write of a small file); false when it cannot.
bool WriteWindowSize(engine::Storage& storage, WindowSize size);

}  // namespace desktop
