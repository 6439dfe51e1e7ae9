#pragma once
// The game's sound effects: each one is made in code when the game starts, no recorded files.
#include <string_view>
#include <vector>

namespace audio {

enum class Sound {
  kPolePickUp,    ///< a pole lifted off a station or pole
  kPolePutDown,   ///< a pole planted on the ground
  kWireSnap,      ///< a wire snapping onto a house
  kHousePowered,  ///< the short electric hum of a house coming on
  kCoins,         ///< a reward paid
  kChainsaw,      ///< the chainsaw biting a tree
  kTreeFall,      ///< a tree falling
  kRefused,       ///< a move the game refuses (no room, too little money)
  kButtonTap,     ///< a button pressed
  kWin,           ///< a map won
  kLose,          ///< a map lost
  kDeadPress,     ///< a press on a station or pole that can start nothing (quieter than kRefused)
  kCount
};

/// A short, stable name ("pole_pick_up"), for traces and tests.
std::string_view SoundName(Sound sound);

/// Mono samples in -1..1 at the given rate; the same sound and rate always give the same samples.
std::vector<float> MakeSound(Sound sound, int sampleRate);

}  // namespace audio
