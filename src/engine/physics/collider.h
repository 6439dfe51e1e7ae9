#pragma once
// The base of every collider component: what the physics queries hit.
#include <cstdint>

#include "engine/physics/world_shape.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;

/// A solid that rays, line casts and overlaps can find. Its layer is its object's layer. It takes part
/// in queries while it is enabled (Component::SetEnabled) and its object is active in the hierarchy;
/// its world shape follows the object's world position, rotation and scale.
class Collider : public Component {
 public:
  ~Collider() override;

  /// The collider as it stands in the world now, in world units.
  virtual WorldShape ComputeWorldShape() const = 0;
  /// The physics layer (0 to 31): the object's layer.
  int layer() const { return object().layer(); }
  /// Known to the physics queries right now.
  bool registered() const { return physics_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;
  void OnLayerChanged() override;
  /// For subclasses: a field that shapes the collider has changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;  // set while registered
  int slot_ = -1;                    // place in the physics world's table while registered
  std::uint64_t order_ = 0;          // registration order; kept when switched off and on again
};

}  // namespace engine
