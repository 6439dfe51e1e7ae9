#pragma once
// The share of the remaining distance that frame-rate-based camera motion covers in one frame.
#include <algorithm>

#include "engine/core/math.h"

namespace game {

/// `rate` (fractions per second) times the frame time (seconds), limited to 0..1.
inline float GlideFraction(double frameTime, float rate) {
  return std::clamp(static_cast<float>(frameTime * static_cast<double>(rate)), 0.0f, 1.0f);
}

/// `from` moved towards `to` by `fraction` of the way.
inline engine::Vec3 GlideTowards(engine::Vec3 from, engine::Vec3 to, float fraction) {
  return from + (to - from) * fraction;
}

}  // namespace game
