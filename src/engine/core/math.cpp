/*
 * Computes each function in double and rounds once to float, then builds turns from those results.
 * The length clamps scale the whole vector, so its direction is kept.
 */
#include "engine/core/math.h"

#include <cmath>

namespace engine {

float Sin(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
float Cos(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }
float Tan(float radians) { return static_cast<float>(std::tan(static_cast<double>(radians))); }

Quat AngleAxis(float radians, Vec3 axis) {
  const float half = radians * 0.5f;
  const float s = Sin(half);
  return Quat(Cos(half), axis.x * s, axis.y * s, axis.z * s);
}

Quat QuatFromEulerDegrees(Vec3 degrees) {
  Vec3 r = glm::radians(degrees);
  Quat qx = AngleAxis(r.x, Vec3(1, 0, 0));
  Quat qy = AngleAxis(r.y, Vec3(0, 1, 0));
  Quat qz = AngleAxis(r.z, Vec3(0, 0, 1));
  // A quaternion product applies its right-hand factor first, so this order turns about Z, then X,
  // then Y.
  return qy * qx * qz;
}

Vec3 ClampLength(Vec3 v, float maxLength) {
  float len = glm::length(v);
  // With v = (3, 0, 4) and a limit of 2, the length 5 gives the factor 0.4 and the result (1.2, 0,
  // 1.6).
  return (len > maxLength && len > 0.0f) ? v * (maxLength / len) : v;
}

Vec2 ClampLength(Vec2 v, float maxLength) {
  float len = glm::length(v);
  return (len > maxLength && len > 0.0f) ? v * (maxLength / len) : v;
}

}  // namespace engine
