#pragma once
// The desktop game's sound: an SDL2 audio device (float stereo) whose callback renders the mixer, and
// the feedback layer listening to the game's events for the whole run. Where no audio device exists (a
// machine without sound, CI) there is no sound and the game plays on.
#include <SDL.h>

#include <memory>

#include "app/audio/feedback.h"
#include "app/audio/mixer.h"

namespace engine {
class World;
}

namespace desktop {

class DesktopAudio {
 public:
  /// Opens the device and starts listening to `world`'s game, with sound and vibration set from its
  /// preferences (read only here).
  explicit DesktopAudio(engine::World& world);
  /// Stops listening first, then closes the device: no callback reaches a destroyed mixer or feedback.
  ~DesktopAudio();
  DesktopAudio(const DesktopAudio&) = delete;
  DesktopAudio& operator=(const DesktopAudio&) = delete;

  /// Whether a device was opened.
  bool hasDevice() const { return device_ != 0; }
  /// The window is away (hidden, minimised): effects hold where they are until it comes back.
  void SetPaused(bool paused);

 private:
  static void Fill(void* self, Uint8* stream, int bytes);

  std::unique_ptr<audio::Mixer> mixer_;
  std::unique_ptr<audio::Feedback> feedback_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace desktop
