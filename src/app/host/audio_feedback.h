#pragma once
// The sound and vibration of a game with a player: the mixer the platform's audio device pulls from,
// and the feedback layer that turns the game's events into cues. Every platform's audio is wired
// here; a platform only opens its device, says at which rate it runs, and pulls frames.
#include <functional>
#include <memory>

#include "app/audio/feedback.h"
#include "app/audio/mixer.h"

namespace engine {
class World;
}

namespace host {

class AudioFeedback {
 public:
  /// Starts listening to `world`'s game, with sound and vibration set from its preferences (read only
  /// here); `vibrate` may be empty (no motor). Nothing sounds until StartSound.
  AudioFeedback(engine::World& world, std::function<void(audio::Buzz)> vibrate);
  /// Stops listening: no cue reaches this object afterwards. The platform stops pulling first.
  ~AudioFeedback();
  AudioFeedback(const AudioFeedback&) = delete;
  AudioFeedback& operator=(const AudioFeedback&) = delete;

  /// The platform's device runs at `sampleRate` samples per second: cues sound from now on. Only the
  /// first call counts. Call it before the device starts pulling.
  void StartSound(int sampleRate);
  /// The audio pull: fills `frames` interleaved stereo frames (2 x frames floats), silence before
  /// StartSound. May run on the device's own thread.
  void Render(float* out, int frames);
  /// The game is away (hidden, minimised): effects hold where they are until it comes back.
  void SetPaused(bool paused);

  audio::Feedback& feedback() { return *feedback_; }
  /// Null until StartSound.
  audio::Mixer* mixer() { return mixer_.get(); }
  bool paused() const { return paused_; }

 private:
  std::unique_ptr<audio::Mixer> mixer_;
  std::unique_ptr<audio::Feedback> feedback_;
  bool paused_ = false;
};

}  // namespace host
