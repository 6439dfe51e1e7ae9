#include "app/desktop/desktop_audio.h"

#include "app/host/audio_feedback.h"

namespace desktop {

DesktopAudio::DesktopAudio(host::AudioFeedback& feedback) : feedback_(feedback) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  started_ = true;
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
  if (device_ == 0) return;
  feedback_.StartSound(have.freq);
  SDL_PauseAudioDevice(device_, 0);
}

DesktopAudio::~DesktopAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback under way
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::Fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<DesktopAudio*>(self);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  audio->feedback_.Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace desktop
