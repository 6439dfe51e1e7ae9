#pragma once
// What the player hears and feels when the game reports something.
//
// The game knows nothing of sound: it raises its events as always, and every named event reaches the
// trace hub with its arguments. This layer listens there and turns the records it knows into sounds
// and vibrations, so one table here is the whole mapping.
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "app/audio/sound.h"

namespace audio {

class Mixer;

/// A vibration pattern; the front-end turns it into what its device can do.
enum class Buzz { kNone, kShort, kDouble };

/// One sound of a cue, started `delay` seconds after the record.
struct CueSound {
  Sound sound;
  float delay = 0.0f;
  float gain = 1.0f;  ///< the mixer's gain for this sound (1: as made)
  bool operator==(const CueSound&) const = default;
};

struct Cue {
  std::vector<CueSound> sounds;
  Buzz buzz = Buzz::kNone;
  bool empty() const { return sounds.empty() && buzz == Buzz::kNone; }
};

/// The cue for a trace record (kind "event", "ui", ...; its name; its data); empty for records the
/// player does not hear or feel.
Cue CueFor(std::string_view kind, std::string_view name, const nlohmann::json& data);

/// Plays cues through a mixer and a vibration motor, each of which the player may turn off.
class Feedback {
 public:
  /// `mixer` may be null (no audio device); `vibrate` may be empty (no motor).
  Feedback(Mixer* mixer, std::function<void(Buzz)> vibrate);

  /// Plays through `mixer` from now on (null: none), muted if sound is off. Not owned.
  void SetMixer(Mixer* mixer);
  void SetSoundOn(bool on);
  void SetVibrationOn(bool on);
  bool soundOn() const { return soundOn_; }
  bool vibrationOn() const { return vibrationOn_; }

  /// The event the settings panel raises with (sound, vibration) after every change.
  static constexpr std::string_view kSettingsChanged = "SettingsPanel.Changed";

  /// Hands one trace record to the layer; the settings event switches sound and vibration.
  void OnRecord(std::string_view kind, std::string_view name, const nlohmann::json& data);

 private:
  Mixer* mixer_;
  std::function<void(Buzz)> vibrate_;
  bool soundOn_ = true;
  bool vibrationOn_ = true;
};

}  // namespace audio
