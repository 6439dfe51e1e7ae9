#include "engine/core/math.h"

namespace engine {

Quat QuatFromEulerDegrees(Vec3 degrees) {
  Vec3 r = glm::radians(degrees);
  Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 ClampLength(Vec3 v, float maxLength) {
  float len = glm::length(v);
  return (len > maxLength && len > 0.0f) ? v * (maxLength / len) : v;
}

Vec2 ClampLength(Vec2 v, float maxLength) {
  float len = glm::length(v);
  return (len > maxLength && len > 0.0f) ? v * (maxLength / len) : v;
}

}  // namespace engine
