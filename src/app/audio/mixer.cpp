#include "app/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {
// Each voice enters at this share, so two or three effects together rarely reach the limiter.
constexpr float kVoiceLevel = 0.6f;
// How fast the limiter lets the level come back after a peak: about a fifth of a second to full.
constexpr float kReleasePerSecond = 5.0f;
}  // namespace

Mixer::Mixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 48000) {
  fadeLength_ = fadeAt_ = std::max(1, static_cast<int>(std::lround(kFadeSeconds * static_cast<float>(rate_))));
  for (int i = 0; i < static_cast<int>(Sound::kCount); ++i) clips_[i] = MakeSound(static_cast<Sound>(i), rate_);
}

void Mixer::Play(Sound sound, float gain, float delaySeconds) {
  if (sound == Sound::kCount) return;
  std::lock_guard lock(mutex_);
  if (muted_) return;
  Voice* slot = &voices_[0];
  for (Voice& v : voices_) {
    if (!v.clip) {
      slot = &v;
      break;
    }
    if (v.started < slot->started) slot = &v;
  }
  auto wait = static_cast<std::size_t>(std::clamp(delaySeconds, 0.0f, 10.0f) * static_cast<float>(rate_));
  *slot = Voice{&clips_[static_cast<int>(sound)], 0, wait, std::clamp(gain, 0.0f, 1.0f), ++played_};
}

void Mixer::SetMuted(bool muted) {
  std::lock_guard lock(mutex_);
  muted_ = muted;
  if (muted) voices_.fill(Voice{});
}

bool Mixer::muted() const {
  std::lock_guard lock(mutex_);
  return muted_;
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool Mixer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

int Mixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

void Mixer::Render(float* out, int frames) {
  std::lock_guard lock(mutex_);
  if (muted_) {
    std::fill(out, out + 2 * std::max(frames, 0), 0.0f);
    return;
  }
  const float release = kReleasePerSecond / static_cast<float>(rate_);
  for (int f = 0; f < frames; ++f) {
    if (paused_ && fadeAt_ > 0) --fadeAt_;
    if (!paused_ && fadeAt_ < fadeLength_) ++fadeAt_;
    if (fadeAt_ == 0) {  // faded out: the voices hold
      out[2 * f] = out[2 * f + 1] = 0.0f;
      continue;
    }
    float sum = 0.0f;
    for (Voice& v : voices_) {
      if (!v.clip) continue;
      if (v.wait > 0) {
        --v.wait;
        continue;
      }
      sum += (*v.clip)[v.position] * v.gain * kVoiceLevel;
      if (++v.position >= v.clip->size()) v = Voice{};
    }
    // The gain drops at once to what keeps this sample under the ceiling and rises back slowly.
    limiterGain_ = std::min(1.0f, limiterGain_ + release);
    float level = std::abs(sum) * limiterGain_;
    if (level > kCeiling) limiterGain_ = kCeiling / std::abs(sum);
    float s = std::clamp(sum * limiterGain_, -kCeiling, kCeiling);
    if (fadeAt_ < fadeLength_) s *= static_cast<float>(fadeAt_) / static_cast<float>(fadeLength_);
    out[2 * f] = s;
    out[2 * f + 1] = s;
  }
}

}  // namespace audio
