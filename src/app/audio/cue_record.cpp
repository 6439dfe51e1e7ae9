/*
 * Takes the feedback layer's one observer slot, replacing an earlier observer, and writes each
 * played row as a trace record whose sounds and delays match index by index.
 */
#include "app/audio/cue_record.h"

#include "engine/core/trace.h"

namespace audio {

const char* BuzzName(Buzz buzz) {
  switch (buzz) {
    case Buzz::kShort:
      return "short";
    case Buzz::kDouble:
      return "double";
    case Buzz::kNone:
      break;
  }
  return "none";
}

void RecordCuesInTrace(Feedback& feedback) {
  feedback.SetCueObserver([](const CueBinding& row) {
    // Tested at each cue rather than once at registration, so a trace started later still gets its
    // records.
    if (!engine::trace::Active()) return;
    engine::trace::Json sounds = engine::trace::Json::array();
    engine::trace::Json delays = engine::trace::Json::array();
    for (const CueSound& s : row.cue.sounds) {
      sounds.push_back(std::string(SoundName(s.sound)));
      delays.push_back(s.delay);
    }
    engine::trace::Record("cue", row.event,
                          {{"sounds", sounds}, {"delays", delays}, {"buzz", BuzzName(row.cue.buzz)}});
  });
}

}  // namespace audio
