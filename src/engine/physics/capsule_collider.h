#pragma once
// A capsule collider: a radius swept along a segment on one of the object's local axes.
#include "engine/physics/collider.h"

namespace engine {

class ComponentRegistry;

/// The local axis a capsule lies along; written in scene data as 0, 1 or 2.
enum class CapsuleAxis : int { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
 public:
  /// Centre in the object's local space (local units).
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 local);
  /// Radius in local units; scaled by the larger scale across the capsule's axis.
  float radius() const { return radius_; }
  void SetRadius(float local);
  /// Full length from tip to tip in local units, scaled by the scale along the axis; a capsule
  /// shorter than its diameter is a sphere.
  float height() const { return height_; }
  void SetHeight(float local);
  CapsuleAxis direction() const { return direction_; }
  void SetDirection(CapsuleAxis axis);

  WorldShape ComputeWorldShape() const override;

 private:
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis direction_ = CapsuleAxis::Y;
};

}  // namespace engine
