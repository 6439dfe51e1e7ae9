#pragma once
// The web game's sound and vibration device: Web Audio started by the player's first touch, click or
// key (a browser lets a page make sound only from a user gesture), a script processor node that pulls
// the host's feedback mixer, and navigator.vibrate where the browser has it.
#include <memory>

#include "app/audio/feedback.h"

namespace host {
class AudioFeedback;
}

namespace web {

/// Vibrates the phone in the cue's pattern, where the browser can.
void Vibrate(audio::Buzz buzz);

class WebAudio {
 public:
  /// Installs the page's gesture, visibility and audio hooks, pulling from `feedback` (not owned; it
  /// must outlive this object).
  explicit WebAudio(host::AudioFeedback& feedback);
  /// Detaches the page's audio node: nothing calls into this object afterwards.
  ~WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  /// Called once the page's audio context runs at `sampleRate` samples per second.
  void Started(int sampleRate);
  /// Fills the shared buffer with `frames` interleaved stereo frames; returns it (silence before start).
  float* Render(int frames);

  host::AudioFeedback& feedback() { return feedback_; }

 private:
  host::AudioFeedback& feedback_;
  std::unique_ptr<float[]> buffer_;
  int bufferFrames_ = 0;
};

}  // namespace web
