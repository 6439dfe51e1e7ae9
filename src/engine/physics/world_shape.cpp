#include "engine/physics/world_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this a direction component counts as parallel to a face or an axis.
constexpr float kParallel = 1e-12f;

// The ray's origin lies outside the sphere here; callers test containment first.
std::optional<ShapeHit> RaySphereFromOutside(Vec3 center, float radius, Vec3 origin, Vec3 direction,
                                             float maxDistance) {
  Vec3 m = origin - center;
  float b = glm::dot(m, direction);
  float c = glm::dot(m, m) - radius * radius;
  if (b > 0.0f) return std::nullopt;
  float disc = b * b - c;
  if (disc < 0.0f) return std::nullopt;
  float t = std::max(0.0f, -b - std::sqrt(disc));
  if (t > maxDistance) return std::nullopt;
  Vec3 outward = origin + direction * t - center;
  float len = glm::length(outward);
  return ShapeHit{t, len > 0.0f ? outward / len : -direction};
}

std::optional<ShapeHit> RayBox(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance) {
  Vec3 rel = origin - s.center;
  float tNear = 0.0f;
  float tFar = maxDistance;
  int nearAxis = -1;
  float nearSign = 0.0f;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    float o = glm::dot(rel, s.axes[i]);
    float d = glm::dot(direction, s.axes[i]);
    float h = s.halfExtents[i];
    if (std::abs(o) > h) {
      // Outside this slab and moving away from it (or along it): both slab crossings lie behind the
      // start, so the test below would end in a miss too.
      if (std::abs(d) < kParallel || (o > 0.0f) == (d > 0.0f)) return std::nullopt;
      inside = false;
    } else if (std::abs(d) < kParallel) {
      continue;
    }
    float t1 = (-h - o) / d;
    float t2 = (h - o) / d;
    float tIn = std::min(t1, t2);
    float tOut = std::max(t1, t2);
    if (tIn > tNear) {
      tNear = tIn;
      nearAxis = i;
      // Moving along +axis, the ray comes in through the face on the negative side.
      nearSign = d > 0.0f ? -1.0f : 1.0f;
    }
    tFar = std::min(tFar, tOut);
    if (tNear > tFar) return std::nullopt;
  }
  if (inside) return ShapeHit{0.0f, -direction};
  if (nearAxis < 0) return std::nullopt;
  return ShapeHit{tNear, s.axes[nearAxis] * nearSign};
}

std::optional<ShapeHit> RayCapsule(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance) {
  float r = s.radius;
  if (SegmentDistanceSquared(origin, s.segmentA, s.segmentB) <= r * r) return ShapeHit{0.0f, -direction};
  // A capsule is the union of its two end spheres and the cylinder between them; from outside, the
  // ray enters it where it first enters one of the three.
  std::optional<ShapeHit> best = RaySphereFromOutside(s.segmentA, r, origin, direction, maxDistance);
  auto keep = [&best](std::optional<ShapeHit> h) {
    if (h && (!best || h->distance < best->distance)) best = h;
  };
  keep(RaySphereFromOutside(s.segmentB, r, origin, direction, maxDistance));
  Vec3 axis = s.segmentB - s.segmentA;
  float length = glm::length(axis);
  if (length > 1e-6f) {
    Vec3 u = axis / length;
    Vec3 ao = origin - s.segmentA;
    float du = glm::dot(direction, u);
    Vec3 n = direction - du * u;
    Vec3 m = ao - glm::dot(ao, u) * u;
    float a = glm::dot(n, n);
    float b = glm::dot(m, n);
    float c = glm::dot(m, m) - r * r;
    float disc = b * b - a * c;
    if (a > kParallel && disc >= 0.0f) {
      float t = (-b - std::sqrt(disc)) / a;
      float along = glm::dot(ao, u) + t * du;
      if (t >= 0.0f && t <= maxDistance && along >= 0.0f && along <= length) {
        Vec3 outward = m + n * t;
        float len = glm::length(outward);
        keep(ShapeHit{t, len > 0.0f ? outward / len : -direction});
      }
    }
  }
  return best;
}

}  // namespace

float SegmentDistanceSquared(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > kParallel ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  Vec3 d = p - (a + ab * t);
  return glm::dot(d, d);
}

Aabb BoundsOf(const WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Box: {
      Vec3 extent(0.0f);
      for (int i = 0; i < 3; ++i) extent += glm::abs(s.axes[i]) * s.halfExtents[i];
      return {s.center - extent, s.center + extent};
    }
    case ShapeKind::Sphere:
      return {s.center - Vec3(s.radius), s.center + Vec3(s.radius)};
    case ShapeKind::Capsule:
      return {glm::min(s.segmentA, s.segmentB) - Vec3(s.radius),
              glm::max(s.segmentA, s.segmentB) + Vec3(s.radius)};
  }
  return {};
}

std::optional<ShapeHit> IntersectRay(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance) {
  switch (s.kind) {
    case ShapeKind::Box:
      return RayBox(s, origin, direction, maxDistance);
    case ShapeKind::Sphere: {
      Vec3 m = origin - s.center;
      if (glm::dot(m, m) <= s.radius * s.radius) return ShapeHit{0.0f, -direction};
      return RaySphereFromOutside(s.center, s.radius, origin, direction, maxDistance);
    }
    case ShapeKind::Capsule:
      return RayCapsule(s, origin, direction, maxDistance);
  }
  return std::nullopt;
}

bool OverlapsSphere(const WorldShape& s, Vec3 center, float radius) {
  switch (s.kind) {
    case ShapeKind::Box: {
      // The distance from the centre to the closest point of the box, measured in box space.
      Vec3 rel = center - s.center;
      float outside2 = 0.0f;
      for (int i = 0; i < 3; ++i) {
        float excess = std::max(std::abs(glm::dot(rel, s.axes[i])) - s.halfExtents[i], 0.0f);
        outside2 += excess * excess;
      }
      return outside2 <= radius * radius;
    }
    case ShapeKind::Sphere: {
      Vec3 d = center - s.center;
      float reach = radius + s.radius;
      return glm::dot(d, d) <= reach * reach;
    }
    case ShapeKind::Capsule: {
      float reach = radius + s.radius;
      return SegmentDistanceSquared(center, s.segmentA, s.segmentB) <= reach * reach;
    }
  }
  return false;
}

}  // namespace engine
