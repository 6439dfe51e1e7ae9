/*
 * Connects the game's feedback layer to a mixer that appears only once StartSound gives a sample
 * rate; until then Render supplies silence.
 */
#include "app/host/audio_feedback.h"

#include <algorithm>

#include "engine/world.h"
#include "game/ui/settings_panel.h"

namespace host {

AudioFeedback::AudioFeedback(engine::World& world, std::function<void(audio::Buzz)> vibrate) {
  // Without a device the layer still runs (and still follows the settings), it just plays nothing.
  feedback_ = std::make_unique<audio::Feedback>(nullptr, std::move(vibrate));
  feedback_->SetSoundOn(game::SettingsPanel::SoundOn(world.prefs()));
  feedback_->SetVibrationOn(game::SettingsPanel::VibrationOn(world.prefs()));
  feedback_->Listen(world);
}

// The feedback layer goes before the mixer, to which it holds a plain pointer.
AudioFeedback::~AudioFeedback() { feedback_.reset(); }

void AudioFeedback::StartSound(int sampleRate) {
  // A rate of zero or less is ignored and does not use up the one start.
  if (mixer_ || sampleRate <= 0) return;
  mixer_ = std::make_unique<audio::Mixer>(sampleRate);
  // A pause set before the device started was kept in paused_ and takes effect here.
  mixer_->SetPaused(paused_);
  feedback_->SetMixer(mixer_.get());
}

// Without a mixer, 512 frames means 1024 zeroed floats, two per frame.
void AudioFeedback::Render(float* out, int frames) {
  if (frames <= 0) return;
  if (mixer_)
    mixer_->Render(out, frames);
  else
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
}

void AudioFeedback::SetPaused(bool paused) {
  paused_ = paused;
  if (mixer_) mixer_->SetPaused(paused);
}

}  // namespace host
