#pragma once
// A box collider: an oriented box that turns and scales with its object.
#include "engine/physics/collider.h"

namespace engine {

class ComponentRegistry;

class BoxCollider final : public Collider {
 public:
  /// Centre in the object's local space (local units).
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 local);
  /// Full edge lengths in local units, before the object's scale.
  Vec3 size() const { return size_; }
  void SetSize(Vec3 local);

  WorldShape ComputeWorldShape() const override;

 private:
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

}  // namespace engine
