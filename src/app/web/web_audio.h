#pragma once
// The web game's sound and vibration: Web Audio started by the player's first touch, click or key (a
// browser lets a page make sound only from a user gesture), a script processor node that pulls the
// mixer's stereo frames, and navigator.vibrate where the browser has it. The feedback layer listens to
// the game's events while this object lives.
#include <memory>

#include "app/audio/feedback.h"
#include "app/audio/mixer.h"

namespace engine {
class World;
}

namespace web {

class WebAudio {
 public:
  /// Installs the page's gesture, visibility and audio hooks and listens to `world`'s game; sound and
  /// vibration set from its preferences.
  explicit WebAudio(engine::World& world);
  /// Stops listening and detaches the page's audio node: nothing calls into this object afterwards.
  ~WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  /// Called once the page's audio context runs at `sampleRate` samples per second.
  void Started(int sampleRate);
  /// Fills the shared buffer with `frames` interleaved stereo frames; returns it (silence before start).
  float* Render(int frames);
  /// The page is hidden or shown again: effects hold where they are until it comes back.
  void SetPaused(bool paused);

  audio::Feedback& feedback() { return *feedback_; }
  /// Null until the first gesture started the audio context.
  audio::Mixer* mixer() { return mixer_.get(); }

 private:
  std::unique_ptr<audio::Mixer> mixer_;
  std::unique_ptr<audio::Feedback> feedback_;
  std::unique_ptr<float[]> buffer_;
  int bufferFrames_ = 0;
  bool paused_ = false;
};

}  // namespace web
