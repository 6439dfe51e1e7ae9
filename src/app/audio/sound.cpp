#include "app/audio/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace audio {

namespace {

constexpr double kTau = 6.283185307179586;

// A tiny builder: every effect is a few tones and noise bursts laid over one buffer.
class Clip {
 public:
  Clip(int rate, double seconds) : rate_(rate), samples_(static_cast<std::size_t>(rate * seconds), 0.0f) {}

  enum class Wave { kSine, kSquare, kSaw, kTriangle };

  /// A tone from `start` for `length` seconds, its pitch gliding from f0 to f1 (Hz), with a quick
  /// attack and an exponential decay so that nothing clicks.
  void Tone(double start, double length, double f0, double f1, double gain, Wave wave = Wave::kSine,
            double decay = 6.0) {
    double phase = 0.0;
    ForSpan(start, length, [&](double t, float& out) {
      double f = f0 + (f1 - f0) * (t / length);
      phase += f / rate_;
      out += static_cast<float>(gain * Envelope(t, length, decay) * Shape(wave, phase));
    });
  }

  /// Noise filtered towards low pitches by `smooth` (0 white .. 0.99 a rumble).
  void Noise(double start, double length, double gain, double smooth, double decay = 6.0) {
    double low = 0.0;
    ForSpan(start, length, [&](double t, float& out) {
      low = smooth * low + (1.0 - smooth) * NextNoise();
      out += static_cast<float>(gain * Envelope(t, length, decay) * low * (1.0 + 3.0 * smooth));
    });
  }

  /// Multiplies a span by a wobble of `rate` Hz and `depth` 0..1 (the chainsaw's engine).
  void Wobble(double start, double length, double rate, double depth) {
    ForSpan(start, length, [&](double t, float& out) {
      out *= static_cast<float>(1.0 - depth * 0.5 * (1.0 + std::sin(kTau * rate * t)));
    });
  }

  std::vector<float> Take() {
    // Every effect peaks at the same level, so the mixer's gains mean the same for all of them.
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    if (peak > 0.0f)
      for (float& s : samples_) s *= 0.8f / peak;
    return std::move(samples_);
  }

 private:
  template <class F>
  void ForSpan(double start, double length, F&& f) {
    auto first = static_cast<std::size_t>(std::max(0.0, start) * rate_);
    auto count = static_cast<std::size_t>(length * rate_);
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i)
      f(static_cast<double>(i) / rate_, samples_[first + i]);
  }

  static double Envelope(double t, double length, double decay) {
    constexpr double kAttack = 0.004;
    double attack = std::min(1.0, t / kAttack);
    double release = std::min(1.0, (length - t) / kAttack);
    return attack * release * std::exp(-decay * t / length);
  }

  static double Shape(Wave wave, double phase) {
    double p = phase - std::floor(phase);
    switch (wave) {
      case Wave::kSine: return std::sin(kTau * p);
      case Wave::kSquare: return p < 0.5 ? 0.6 : -0.6;
      case Wave::kSaw: return 2.0 * p - 1.0;
      case Wave::kTriangle: return 4.0 * std::abs(p - 0.5) - 1.0;
    }
    return 0.0;
  }

  double NextNoise() {
    // A fixed generator: the effects are the same on every run and every platform.
    noise_ = noise_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(noise_ >> 40) / static_cast<double>(1ULL << 23) - 1.0;
  }

  int rate_;
  std::vector<float> samples_;
  std::uint64_t noise_ = 0x9E3779B97F4A7C15ULL;
};

using W = Clip::Wave;

}  // namespace

std::string_view SoundName(Sound sound) {
  switch (sound) {
    case Sound::kPolePickUp: return "pole_pick_up";
    case Sound::kPolePutDown: return "pole_put_down";
    case Sound::kWireSnap: return "wire_snap";
    case Sound::kHousePowered: return "house_powered";
    case Sound::kCoins: return "coins";
    case Sound::kChainsaw: return "chainsaw";
    case Sound::kTreeFall: return "tree_fall";
    case Sound::kRefused: return "refused";
    case Sound::kButtonTap: return "button_tap";
    case Sound::kWin: return "win";
    case Sound::kLose: return "lose";
    case Sound::kDeadPress: return "dead_press";
    case Sound::kCount: break;
  }
  return "none";
}

std::vector<float> MakeSound(Sound sound, int rate) {
  switch (sound) {
    case Sound::kPolePickUp: {  // a soft rising pluck
      Clip c(rate, 0.16);
      c.Tone(0, 0.16, 420, 760, 1.0, W::kTriangle, 5);
      return c.Take();
    }
    case Sound::kPolePutDown: {  // a wooden thud: a falling low tone and a puff of dull noise
      Clip c(rate, 0.22);
      c.Tone(0, 0.22, 180, 70, 1.0, W::kSine, 7);
      c.Noise(0, 0.08, 0.5, 0.9, 8);
      return c.Take();
    }
    case Sound::kWireSnap: {  // a click and a bright zing
      Clip c(rate, 0.25);
      c.Noise(0, 0.015, 0.9, 0.0, 2);
      c.Tone(0.01, 0.24, 1500, 2100, 0.6, W::kSine, 8);
      return c.Take();
    }
    case Sound::kHousePowered: {  // mains hum with its harmonics, swelling in and dying away
      Clip c(rate, 0.7);
      c.Tone(0, 0.7, 100, 100, 0.9, W::kSaw, 3);
      c.Tone(0, 0.7, 200, 200, 0.4, W::kSine, 3);
      c.Tone(0.05, 0.6, 1200, 1250, 0.15, W::kSine, 4);
      return c.Take();
    }
    case Sound::kCoins: {  // two bright pings, the second higher
      Clip c(rate, 0.45);
      c.Tone(0, 0.2, 1319, 1319, 0.8, W::kSine, 5);
      c.Tone(0.09, 0.36, 1760, 1760, 0.9, W::kSine, 5);
      c.Tone(0.09, 0.36, 3520, 3520, 0.2, W::kSine, 7);
      return c.Take();
    }
    case Sound::kChainsaw: {  // a raspy engine that revs up
      Clip c(rate, 0.6);
      c.Tone(0, 0.6, 90, 150, 0.8, W::kSaw, 0.6);
      c.Noise(0, 0.6, 0.5, 0.3, 0.6);
      c.Wobble(0, 0.6, 28, 0.5);
      return c.Take();
    }
    case Sound::kTreeFall: {  // creaking whoosh, then the thump on the ground
      Clip c(rate, 1.0);
      c.Noise(0, 0.7, 0.5, 0.6, 1.5);
      c.Tone(0, 0.6, 300, 120, 0.3, W::kTriangle, 2);
      c.Tone(0.7, 0.3, 90, 40, 1.0, W::kSine, 6);
      c.Noise(0.7, 0.2, 0.6, 0.95, 6);
      return c.Take();
    }
    case Sound::kRefused: {  // two short low buzzes
      Clip c(rate, 0.3);
      c.Tone(0, 0.11, 160, 150, 0.7, W::kSquare, 1);
      c.Tone(0.16, 0.11, 160, 150, 0.7, W::kSquare, 1);
      return c.Take();
    }
    case Sound::kButtonTap: {  // a tiny tick
      Clip c(rate, 0.05);
      c.Tone(0, 0.05, 900, 700, 1.0, W::kSine, 9);
      return c.Take();
    }
    case Sound::kDeadPress: {  // a soft low knock; its cue plays it well under the refused buzz
      Clip c(rate, 0.1);
      c.Tone(0, 0.1, 240, 200, 0.8, W::kSine, 7);
      return c.Take();
    }
    case Sound::kWin: {  // a rising major arpeggio
      Clip c(rate, 0.9);
      const double notes[] = {523.25, 659.25, 783.99, 1046.5};
      for (int i = 0; i < 4; ++i) c.Tone(i * 0.12, 0.9 - i * 0.12, notes[i], notes[i], 0.6, W::kTriangle, 4);
      return c.Take();
    }
    case Sound::kLose: {  // a sinking pair of tones
      Clip c(rate, 0.8);
      c.Tone(0, 0.35, 392, 370, 0.7, W::kTriangle, 2);
      c.Tone(0.3, 0.5, 330, 262, 0.7, W::kTriangle, 3);
      return c.Take();
    }
    case Sound::kCount: break;
  }
  return {};
}

}  // namespace audio
