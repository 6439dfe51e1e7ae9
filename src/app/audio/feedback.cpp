/*
 * Connects the cue table to the running game. Listen subscribes process-wide rows once and object
 * rows scene by scene; each row's callback calls Play, which tells the observer, then the mixer
 * and the motor as the switches allow. All subscriptions share lifetime_.
 */
#include "app/audio/feedback.h"

#include "app/audio/mixer.h"
#include "engine/world.h"
#include "game/ui/settings_panel.h"

namespace audio {

Feedback::Feedback(Mixer* mixer, std::function<void(Buzz)> vibrate)
    : mixer_(mixer), vibrate_(std::move(vibrate)) {}

void Feedback::Listen(engine::World& world) {
  // The callbacks can hold a reference to the row because CueTable returns a static table, built
  // once.
  for (const CueBinding& row : CueTable())
    if (row.listen) row.listen(lifetime_, [this, &row] { Play(row); });
  // The switches as they now stand: sound, vibration (1 on, 0 off).
  game::SettingsPanel::Changed.Subscribe(lifetime_, [this](int sound, int vibration) {
    SetSoundOn(sound != 0);
    SetVibrationOn(vibration != 0);
  });
  for (engine::Scene* scene : world.scenes().loadedScenes()) ListenInScene(*scene);
  world.scenes().SceneBuilt.Subscribe(lifetime_, [this](engine::Scene& scene) { ListenInScene(scene); });
}

void Feedback::ListenInScene(engine::Scene& scene) {
  for (const CueBinding& row : CueTable())
    if (row.listenInScene) row.listenInScene(scene, lifetime_, [this, &row] { Play(row); });
}

void Feedback::SetMixer(Mixer* mixer) {
  mixer_ = mixer;
  // Passes the stored switch on to the new mixer, which would otherwise keep its own mute state.
  SetSoundOn(soundOn_);
}

void Feedback::SetSoundOn(bool on) {
  soundOn_ = on;
  if (mixer_) mixer_->SetMuted(!on);
}

void Feedback::SetVibrationOn(bool on) { vibrationOn_ = on; }

void Feedback::Play(const CueBinding& row) {
  if (observer_) observer_(row);
  if (soundOn_ && mixer_)
    for (const CueSound& s : row.cue.sounds) mixer_->Play(s.sound, s.gain, s.delay);
  if (vibrationOn_ && vibrate_ && row.cue.buzz != Buzz::kNone) vibrate_(row.cue.buzz);
}

}  // namespace audio
