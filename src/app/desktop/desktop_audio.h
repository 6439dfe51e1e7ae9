#pragma once
// The desktop game's audio device: SDL2 (float stereo), whose callback pulls the host's feedback
// mixer. Where no audio device exists (a machine without sound, CI) the game plays on in silence; the
// feedback still follows the settings.
#include <SDL.h>

namespace host {
class AudioFeedback;
}

namespace desktop {

class DesktopAudio {
 public:
  /// Opens the device and starts it pulling from `feedback` (not owned; it must outlive this object).
  explicit DesktopAudio(host::AudioFeedback& feedback);
  /// Closes the device, waiting for a callback under way: nothing pulls from the feedback afterwards.
  ~DesktopAudio();
  DesktopAudio(const DesktopAudio&) = delete;
  DesktopAudio& operator=(const DesktopAudio&) = delete;

  /// Whether a device was opened.
  bool hasDevice() const { return device_ != 0; }

 private:
  static void Fill(void* self, Uint8* stream, int bytes);

  host::AudioFeedback& feedback_;
  SDL_AudioDeviceID device_ = 0;
  bool started_ = false;  // SDL's audio was started here, and is stopped here
};

}  // namespace desktop
