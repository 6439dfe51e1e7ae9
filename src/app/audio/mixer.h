#pragma once
// Mixes the sound effects that are playing into the audio device's buffer.
//
// Any number of effects may overlap: voices are summed, then a limiter that reacts at once to a peak
// and recovers slowly keeps every sample within range, so a burst of sounds gets quieter instead of
// clipping. Play may be called from the game's thread while Render runs on the device's thread.
#include <array>
#include <mutex>
#include <vector>

#include "app/audio/sound.h"

namespace audio {

class Mixer {
 public:
  /// Makes every effect at `sampleRate` (samples per second).
  explicit Mixer(int sampleRate);

  /// Starts an effect `delaySeconds` from now; `gain` 0..1. When all voices are busy, the oldest is
  /// replaced.
  void Play(Sound sound, float gain = 1.0f, float delaySeconds = 0.0f);
  /// A muted mixer renders silence and starts nothing; effects playing when it is muted stop.
  void SetMuted(bool muted);
  bool muted() const;
  /// A paused mixer fades out over kFadeSeconds, then renders silence and keeps its voices where the
  /// fade left them; resuming fades them back in from there. No sound stops or starts mid-wave, which
  /// a speaker would play as a click.
  void SetPaused(bool paused);
  bool paused() const;

  /// Fills `frames` interleaved stereo frames (2 x frames floats); every sample lies within -1..1.
  void Render(float* out, int frames);
  /// Effects still sounding.
  int activeVoices() const;

  int sampleRate() const { return rate_; }
  static constexpr int kMaxVoices = 16;
  /// The limiter's ceiling: the loudest sample the mixer writes.
  static constexpr float kCeiling = 0.95f;
  /// How long the fades of a pause and a resume take.
  static constexpr float kFadeSeconds = 0.02f;

 private:
  struct Voice {
    const std::vector<float>* clip = nullptr;
    std::size_t position = 0;
    std::size_t wait = 0;  // samples of silence before the effect begins
    float gain = 0.0f;
    unsigned long started = 0;
  };

  int rate_;
  std::array<std::vector<float>, static_cast<int>(Sound::kCount)> clips_;
  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_{};
  unsigned long played_ = 0;
  float limiterGain_ = 1.0f;
  int fadeLength_ = 1;  // samples of a fade
  int fadeAt_ = 1;      // 0 (silent) .. fadeLength_ (full level)
  bool muted_ = false;
  bool paused_ = false;
};

}  // namespace audio
