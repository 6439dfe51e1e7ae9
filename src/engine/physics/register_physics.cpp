#include "engine/physics/register_physics.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/registry/component_registry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider")
      .Field("center", &BoxCollider::center_)
      .Field("size", &BoxCollider::size_);
  registry.Register<SphereCollider>("SphereCollider")
      .Field("center", &SphereCollider::center_)
      .Field("radius", &SphereCollider::radius_);
  registry.Register<CapsuleCollider>("CapsuleCollider")
      .Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

}  // namespace engine
