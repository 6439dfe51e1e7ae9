/*
 * Tests the synthesized effects and the mixer that plays them by rendering into memory and looking
 * at the samples. MakeSound gives one effect as a mono clip, while Mixer::Render fills interleaved
 * stereo, so sample i of a clip is compared with element 2 * i of the output. Each test owns its
 * mixer, and time passes in it only as blocks are rendered.
 */
#include "app/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace audio {
namespace {

constexpr int kRate = 48000;

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

// Sizes are in floats but Render counts frames of two floats, hence the factors of 2. The last
// block may be short: 0.1 s is 4800 frames, rendered as nine blocks of 512 and one of 192.
std::vector<float> RenderSeconds(Mixer& m, double seconds) {
  std::vector<float> out(2 * static_cast<std::size_t>(seconds * kRate));
  // Small device-sized blocks, as a sound card asks for them.
  for (std::size_t at = 0; at < out.size(); at += 2 * 512)
    m.Render(out.data() + at, static_cast<int>(std::min<std::size_t>(512, (out.size() - at) / 2)));
  return out;
}

TEST(Sounds, EveryEffectIsShortAudibleAndInRange) {
  for (int i = 0; i < static_cast<int>(Sound::kCount); ++i) {
    auto sound = static_cast<Sound>(i);
    std::vector<float> s = MakeSound(sound, kRate);
    SCOPED_TRACE(std::string(SoundName(sound)));
    EXPECT_GT(s.size(), kRate / 50u);      // at least 20 ms
    EXPECT_LE(s.size(), kRate * 1.5);      // no effect drags on
    EXPECT_GT(Peak(s), 0.5f);
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_EQ(s, MakeSound(sound, kRate));  // made the same way every time
  }
}

TEST(Mixer, ManyOverlappingEffectsStayWithinRange) {
  Mixer m(kRate);
  // Asks for three times kCount effects, more than the mixer has voices for, so the count must
  // stop at kMaxVoices.
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < static_cast<int>(Sound::kCount); ++i) m.Play(static_cast<Sound>(i));
  EXPECT_EQ(m.activeVoices(), Mixer::kMaxVoices);
  std::vector<float> out = RenderSeconds(m, 0.5);
  EXPECT_LE(Peak(out), Mixer::kCeiling);
  EXPECT_GT(Peak(out), 0.3f);  // the limiter turns a burst down, it does not silence it
}

TEST(Mixer, ASingleEffectPlaysUntouchedByTheLimiter) {
  Mixer m(kRate);
  m.Play(Sound::kCoins);
  std::vector<float> out = RenderSeconds(m, 1.0);
  std::vector<float> clip = MakeSound(Sound::kCoins, kRate);
  ASSERT_LT(clip.size() * 2, out.size());
  // Every 97th sample of the left channel must be the clip times 0.6 and nothing more; a limiter
  // acting on a lone effect would break the match.
  for (std::size_t i = 0; i < clip.size(); i += 97) ASSERT_NEAR(out[2 * i], clip[i] * 0.6f, 1e-6f) << i;
  EXPECT_EQ(m.activeVoices(), 0);  // a finished effect frees its voice
}

TEST(Mixer, MutedIsSilentAndStartsNothing) {
  Mixer m(kRate);
  m.Play(Sound::kWin);
  m.SetMuted(true);
  m.Play(Sound::kLose);
  // Muting ends kWin, which was already playing, and the later request for kLose is dropped, not
  // kept for when sound returns.
  EXPECT_EQ(m.activeVoices(), 0);
  EXPECT_EQ(Peak(RenderSeconds(m, 0.2)), 0.0f);
  m.SetMuted(false);
  m.Play(Sound::kLose);
  EXPECT_GT(Peak(RenderSeconds(m, 0.2)), 0.0f);
}

TEST(Mixer, PauseKeepsAnEffectWhereItWas) {
  Mixer plain(kRate), paused(kRate);
  plain.Play(Sound::kTreeFall);
  paused.Play(Sound::kTreeFall);
  std::vector<float> a = RenderSeconds(plain, 0.3);
  std::vector<float> b1 = RenderSeconds(paused, 0.1);
  paused.SetPaused(true);
  EXPECT_EQ(Peak(RenderSeconds(paused, 0.5)), 0.0f);
  paused.SetPaused(false);
  std::vector<float> b2 = RenderSeconds(paused, 0.2);
  b1.insert(b1.end(), b2.begin(), b2.end());
  // Exact equality is meant. The paused run is cut into blocks at other places than the plain one
  // (4800 and 9600 frames against 14400), so the output must not depend on block boundaries
  // either.
  EXPECT_EQ(a, b1);
}

TEST(Mixer, ADelayedEffectStartsLate) {
  Mixer m(kRate);
  m.Play(Sound::kButtonTap, 1.0f, 0.1f);
  std::vector<float> out = RenderSeconds(m, 0.2);
  // 2 * 48000 / 10 = 9600 floats, or 4800 frames: exactly the 0.1 s of delay.
  std::vector<float> early(out.begin(), out.begin() + 2 * kRate / 10);
  EXPECT_EQ(Peak(early), 0.0f);
  EXPECT_GT(Peak(out), 0.3f);
}

}  // namespace
}  // namespace audio
