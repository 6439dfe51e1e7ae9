#pragma once
// What the player hears and feels, event by event: one table binding the game's own typed events to
// cues. The game knows nothing of it; a renamed event keeps its cue, since the table holds the event
// itself and reads its name from it.
#include <functional>
#include <span>
#include <vector>

#include "app/audio/sound.h"

namespace engine {
class Lifetime;
class Scene;
}  // namespace engine

namespace audio {

/// A vibration pattern; the front-end turns it into what its device can do.
enum class Buzz { kNone, kShort, kDouble };

/// One sound of a cue, started `delay` seconds after the event.
struct CueSound {
  Sound sound;
  float delay = 0.0f;
  float gain = 1.0f;  ///< the mixer's gain for this sound (1: as made)
  bool operator==(const CueSound&) const = default;
};

struct Cue {
  std::vector<CueSound> sounds;
  Buzz buzz = Buzz::kNone;
};

/// One row of the table: an event of the game and its cue.
struct CueBinding {
  /// The event's trace name, read from the event ("Building.BuildingPowered"): for tests and traces.
  const char* event = nullptr;
  Cue cue;
  /// True when only some raises of the event are heard (their arguments decide).
  bool someRaisesOnly = false;
  /// For a process-wide event: calls `heard` at each raise until `owner` ends. Empty otherwise.
  std::function<void(const engine::Lifetime& owner, std::function<void()> heard)> listen;
  /// For an event of a map's objects: calls `heard` at each raise of the event of every such object in
  /// `scene` (active or not) until `owner` ends. Empty otherwise.
  std::function<void(engine::Scene& scene, const engine::Lifetime& owner, std::function<void()> heard)>
      listenInScene;
};

/// The whole table, built once.
std::span<const CueBinding> CueTable();

}  // namespace audio
