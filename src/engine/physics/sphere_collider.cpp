/*
 * Stores a sphere's local values, reporting each change through ShapeChanged, and derives its
 * world shape from them.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetCenter(Vec3 local) {
  center_ = local;
  ShapeChanged();
}

void SphereCollider::SetRadius(float local) {
  radius_ = local;
  ShapeChanged();
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  Vec3 scale = glm::abs(t.lossyScale());
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = t.TransformPoint(center_);
  // Radius 0.5 under scale (1, -3, 2) gives 1.5; mirroring never makes it negative.
  s.radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
  return s;
}

}  // namespace engine
