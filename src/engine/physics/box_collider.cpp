#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::SetCenter(Vec3 local) {
  center_ = local;
  ShapeChanged();
}

void BoxCollider::SetSize(Vec3 local) {
  size_ = local;
  ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  Quat rotation = t.rotation();
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = t.TransformPoint(center_);
  for (int i = 0; i < 3; ++i) {
    Vec3 unit(0.0f);
    unit[i] = 1.0f;
    s.axes[i] = glm::normalize(rotation * unit);
  }
  // A mirrored (negative) scale or size still makes a box of the same extent.
  s.halfExtents = glm::abs(size_ * t.lossyScale()) * 0.5f;
  return s;
}

}  // namespace engine
