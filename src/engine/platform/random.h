#pragma once
// Seedable randomness, the same sequence on every platform for the same seed.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed);
  void Seed(std::uint64_t seed);
  /// An integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  /// A float in [min, max], both ends included.
  float Range(float min, float max);
  /// A float in [0, 1].
  float Value();

 private:
  std::uint64_t Next();
  std::uint64_t state_;
};

}  // namespace engine
