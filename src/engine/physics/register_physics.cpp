/*
 * Ties three collider classes to the type names and field keys under which the registry knows
 * them. A capsule's direction has its own codec, which checks the number before casting it to an
 * axis.
 */
#include "engine/physics/register_physics.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/registry/component_registry.h"
#include "engine/registry/field_codec.h"

namespace engine {

/// Only 0, 1 and 2 name a capsule's axis; any other number is a fault in the scene data.
template <>
struct FieldCodec<CapsuleAxis> {
  static void Read(const Json& v, CapsuleAxis& out, ReadContext& ctx) {
    // The type test comes first, so the numeric reads only see integers. Comparing as long long
    // keeps a large value such as 4294967297 from narrowing to 1 and passing as an axis.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 2)
      ctx.Fail("expected 0, 1 or 2 (the X, Y or Z axis), found " + v.dump());
    out = static_cast<CapsuleAxis>(v.get<int>());
  }
  // An axis is a plain value that refers to no other object, so the remap table goes unused.
  static void Copy(const CapsuleAxis& src, CapsuleAxis& dst, const RemapTable&) { dst = src; }
};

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
