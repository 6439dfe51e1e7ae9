#include "engine/platform/random.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
  for (auto& word : state_) word = SplitMix64(seed);
}

std::uint64_t Random::NextUInt64() {
  auto& s = state_;
  std::uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
  std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 45);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // At most 2^32 - 1 values, so 32 random bits times the span fits in 64 bits. Lemire's method: the
  // high half is the pick; draws whose low half falls in the uneven remainder are rejected.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  const std::uint64_t threshold = ((std::uint64_t{1} << 32) - span) % span;
  std::uint64_t product = 0;
  do {
    product = (NextUInt64() >> 32) * span;
  } while ((product & 0xFFFFFFFFull) < threshold);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
  float t = Value();
  // Interpolated so that t = 0 and t = 1 give the ends exactly and wide ranges cannot overflow;
  // clamped because rounding may step just past an end.
  float v = min * (1.0f - t) + max * t;
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

float Random::Value() {
  // 24 bits: every step is exactly representable, and the top step is exactly 1.
  constexpr float kSteps = static_cast<float>((1u << 24) - 1);
  return static_cast<float>(NextUInt64() >> 40) / kSteps;
}

}  // namespace engine
