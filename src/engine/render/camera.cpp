/*
 * Converts between world space, view space and screen pixels for a perspective camera. The
 * matrices serve drawing, while ScreenPointToRay and WorldToScreenPoint do the same projection by
 * hand, sharing ViewSlopes so that they agree with each other. Nothing is cached: each call reads
 * the current transform and screen size.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/registry/component_registry.h"
#include "engine/world.h"

namespace engine {

namespace {
// Points this close to the camera plane would divide by nearly zero.
constexpr float kMinDepth = 1e-6f;

// At least 1 pixel each way, so a zero-sized screen cannot cause a division by zero.
Vec2 ScreenSize(const World& w) {
  return Vec2(static_cast<float>(std::max(1, w.screenWidth())),
              static_cast<float>(std::max(1, w.screenHeight())));
}
}  // namespace

Vec2 Camera::ViewSlopes() const {
  Vec2 size = ScreenSize(world());
  // At 60 degrees on 1920 x 1080 this is tan(30°) = 0.577, and the horizontal slope is 0.577 *
  // 1.778 = 1.026.
  float tanHalf = Tan(glm::radians(fieldOfView_) * 0.5f);
  return Vec2(tanHalf * size.x / size.y, tanHalf);
}

Mat4 Camera::ViewMatrix() const {
  Mat4 cameraToWorld =
      glm::translate(Mat4(1.0f), transform().position()) * glm::toMat4(transform().rotation());
  // The inverse leaves forward on +Z; the mirror, applied after it, turns a point 5 units ahead
  // into z = -5.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
  Vec2 size = ScreenSize(world());
  return glm::perspective(glm::radians(fieldOfView_), size.x / size.y, nearClip_, farClip_);
}

Ray Camera::ScreenPointToRay(Vec2 pixels) const {
  Vec2 size = ScreenSize(world());
  Vec2 ndc = pixels / size * 2.0f - Vec2(1.0f);
  Vec2 slopes = ViewSlopes();
  // With z = 1, scaling by nearClip_ puts the origin exactly on the near plane, so distances along
  // the ray count from there and not from the camera.
  Vec3 view(ndc.x * slopes.x, ndc.y * slopes.y, 1.0f);
  Quat rotation = transform().rotation();
  Ray ray;
  ray.origin = transform().position() + rotation * (view * nearClip_);
  ray.direction = glm::normalize(rotation * view);
  return ray;
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
  Vec3 view = glm::inverse(transform().rotation()) * (point - transform().position());
  float depth = view.z;
  // Keeps the sign of a tiny depth, so a point just behind the camera still comes out mirrored;
  // the returned z is the unclamped depth.
  float safe = std::abs(depth) < kMinDepth ? (depth < 0.0f ? -kMinDepth : kMinDepth) : depth;
  Vec2 slopes = ViewSlopes();
  Vec2 ndc(view.x / (safe * slopes.x), view.y / (safe * slopes.y));
  Vec2 pixels = (ndc + Vec2(1.0f)) * 0.5f * ScreenSize(world());
  return Vec3(pixels, depth);
}

void Camera::Register(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView_)
      .Field("nearClip", &Camera::nearClip_)
      .Field("farClip", &Camera::farClip_)
      .Field("isMain", &Camera::isMain_);
}

}  // namespace engine
