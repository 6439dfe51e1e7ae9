#include "engine/platform/random.h"

namespace engine {
Random::Random(std::uint64_t seed) : state_(seed) {}
void Random::Seed(std::uint64_t seed) { state_ = seed; }
std::uint64_t Random::Next() { return ++state_; }
int Random::Range(int min, int) { return min; }
float Random::Range(float min, float) { return min; }
float Random::Value() { return 0.0f; }
}  // namespace engine
