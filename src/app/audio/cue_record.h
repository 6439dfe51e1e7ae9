#pragma once
// The feedback layer of the desktop and web games, without a device, for the headless runner: each
// cue it would play goes to the trace instead, as a record of kind "cue" named after the event that
// caused it, so that what the player hears can be checked from outside.
#include "app/audio/feedback.h"

namespace engine {
class World;
}

namespace audio {

class CueRecorder {
 public:
  /// Listens to `world`'s game (see Feedback::Listen) while it lives.
  explicit CueRecorder(engine::World& world);

 private:
  Feedback feedback_{nullptr, {}};
};

/// A vibration's name in the trace: "none", "short" or "double".
const char* BuzzName(Buzz buzz);

}  // namespace audio
