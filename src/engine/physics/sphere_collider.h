#pragma once
// A sphere collider: stays round under any scale, taking the largest scale of its object.
#include "engine/physics/collider.h"

namespace engine {

class ComponentRegistry;

class SphereCollider final : public Collider {
 public:
  /// Centre in the object's local space (local units).
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 local);
  /// Radius in local units, before the object's scale.
  float radius() const { return radius_; }
  void SetRadius(float local);

  WorldShape ComputeWorldShape() const override;

 private:
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
