/*
 * Holds a capsule's local measurements and turns them into a world-space segment with a radius.
 * Each setter reports the change through ShapeChanged.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(Vec3 local) {
  center_ = local;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float local) {
  radius_ = local;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float local) {
  height_ = local;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis axis) {
  direction_ = axis;
  ShapeChanged();
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  Vec3 scale = glm::abs(t.lossyScale());
  int k = static_cast<int>(direction_);
  Vec3 unit(0.0f);
  unit[k] = 1.0f;
  Vec3 axis = glm::normalize(t.rotation() * unit);
  // The two axes other than k: for Y (1) these are 2 and 0.
  float across = std::max(scale[(k + 1) % 3], scale[(k + 2) % 3]);
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.center = t.TransformPoint(center_);
  s.radius = std::abs(radius_) * across;
  // The caps take one radius from each end. Defaults under scale (1, 2, 1) give 2 - 0.5 = 1.5;
  // under (1, 1, 3) the radius is 1.5 and 1 - 1.5 clamps to 0, a sphere.
  float half = std::max(std::abs(height_) * scale[k] * 0.5f - s.radius, 0.0f);
  s.segmentA = s.center - axis * half;
  s.segmentB = s.center + axis * half;
  return s;
}

}  // namespace engine
