#include "app/desktop/desktop_audio.h"

#include "engine/world.h"
#include "game/ui/settings_panel.h"

namespace desktop {

DesktopAudio::DesktopAudio(engine::World& world) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms: short enough for a tap to feel immediate
    want.callback = &DesktopAudio::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The device may pick its own rate; format and channels are converted by SDL.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ != 0) mixer_ = std::make_unique<audio::Mixer>(have.freq);
  }
  // Without a device the layer still runs (and still follows the settings), it just plays nothing.
  feedback_ = std::make_unique<audio::Feedback>(mixer_.get(), nullptr);
  feedback_->SetSoundOn(game::SettingsPanel::SoundOn(world.prefs()));
  feedback_->SetVibrationOn(game::SettingsPanel::VibrationOn(world.prefs()));
  feedback_->Listen(world);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

DesktopAudio::~DesktopAudio() {
  feedback_.reset();
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback under way
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::SetPaused(bool paused) {
  if (mixer_) mixer_->SetPaused(paused);
}

void DesktopAudio::Fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<DesktopAudio*>(self);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  audio->mixer_->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace desktop
