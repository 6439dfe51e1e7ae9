#pragma once
// Vector types of the engine: glm, with world axes X-Z on the ground and Y up, forward along +Z.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Euler angles in degrees, applied Z, then X, then Y (the usual order of scene editors).
Quat QuatFromEulerDegrees(Vec3 degrees);
/// `v` shortened to at most `maxLength`.
Vec3 ClampLength(Vec3 v, float maxLength);
Vec2 ClampLength(Vec2 v, float maxLength);
}  // namespace engine
