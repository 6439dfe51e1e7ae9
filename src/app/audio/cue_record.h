#pragma once
// The feedback layer of the desktop and web games, for the headless runner: each cue it plays also goes
// to the trace, as a record of kind "cue" named after the event that caused it, so that what the player
// hears can be checked from outside.
#include "app/audio/feedback.h"

namespace audio {

/// From now on every cue `feedback` plays is recorded in the trace (while something records).
void RecordCuesInTrace(Feedback& feedback);

/// A vibration's name in the trace: "none", "short" or "double".
const char* BuzzName(Buzz buzz);

}  // namespace audio
