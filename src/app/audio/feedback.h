#pragma once
// What the player hears and feels when something happens in the game.
//
// The game knows nothing of sound: it raises its typed events as always. This layer subscribes to the
// events of the cue table (cue_table.h) and plays their cues; the trace plays no part in it.
#include <functional>

#include "app/audio/cue_table.h"
#include "engine/core/lifetime.h"

namespace engine {
class World;
class Scene;
}  // namespace engine

namespace audio {

class Mixer;

/// Plays cues through a mixer and a vibration motor, each of which the player may turn off.
class Feedback {
 public:
  /// `mixer` may be null (no audio device); `vibrate` may be empty (no motor).
  Feedback(Mixer* mixer, std::function<void(Buzz)> vibrate);
  /// Every subscription ends here: no event reaches a destroyed feedback layer.
  ~Feedback() = default;
  Feedback(const Feedback&) = delete;
  Feedback& operator=(const Feedback&) = delete;

  /// Listens to the game in `world` from now on: the process-wide events at once, the events of a
  /// map's objects in every scene loaded now and in each later one as it is made, and the settings
  /// panel's switches. Call once; the world may go before or after this layer.
  void Listen(engine::World& world);

  /// Plays through `mixer` from now on (null: none), muted if sound is off. Not owned.
  void SetMixer(Mixer* mixer);
  void SetSoundOn(bool on);
  void SetVibrationOn(bool on);
  bool soundOn() const { return soundOn_; }
  bool vibrationOn() const { return vibrationOn_; }

  /// Called with each row of the table whose event was heard, as it is played (whether or not sound
  /// and vibration are on): the runner's trace and tests see the cues through it. Empty to stop.
  void SetCueObserver(std::function<void(const CueBinding&)> observer) { observer_ = std::move(observer); }

  /// Plays one row's cue as if its event had been raised.
  void Play(const CueBinding& row);

 private:
  void ListenInScene(engine::Scene& scene);

  Mixer* mixer_;
  std::function<void(Buzz)> vibrate_;
  std::function<void(const CueBinding&)> observer_;
  bool soundOn_ = true;
  bool vibrationOn_ = true;
  // Declared last, so that the subscriptions end before anything they reach goes.
  engine::Lifetime lifetime_;
};

}  // namespace audio
