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

/// Sine, cosine and tangent of an angle in radians, the same to the last bit on every platform: the
/// C libraries' float versions differ between the native and the web build, their double versions
/// agree to the last bit of a float.
float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
/// The turn by `radians` about the unit vector `axis` (glm::angleAxis, through the functions above).
Quat AngleAxis(float radians, Vec3 axis);
/// Euler angles in degrees, applied Z, then X, then Y (the usual order of scene editors).
Quat QuatFromEulerDegrees(Vec3 degrees);
/// `v` shortened to at most `maxLength`.
Vec3 ClampLength(Vec3 v, float maxLength);
Vec2 ClampLength(Vec2 v, float maxLength);
}  // namespace engine
