#pragma once
// Seedable randomness, the same sequence on every platform for the same seed.
#include <array>
#include <cstdint>

namespace engine {

/// xoshiro256** seeded through splitmix64: fixed integer arithmetic only, so a seed gives the same
/// numbers on every compiler, library and platform.
class Random {
 public:
  explicit Random(std::uint64_t seed);
  void Seed(std::uint64_t seed);
  /// An integer in [min, maxExclusive), every value equally likely; min when the range is empty.
  int Range(int min, int maxExclusive);
  /// A float in [min, max], both ends included (the ends may come in either order).
  float Range(float min, float max);
  /// A float in [0, 1], both ends included.
  float Value();
  /// The next raw 64 bits of the generator.
  std::uint64_t NextUInt64();

 private:
  std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
