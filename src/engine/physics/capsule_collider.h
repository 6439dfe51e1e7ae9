#pragma once
// A capsule collider: a radius swept along a segment on one of the object's local axes.
#include <string>

#include "engine/physics/collider.h"
#include "engine/registry/field_codec.h"

namespace engine {

class ComponentRegistry;

/// The local axis a capsule lies along; written in scene data as 0, 1 or 2.
enum class CapsuleAxis : int { X = 0, Y = 1, Z = 2 };

/// Only 0, 1 and 2 name an axis; any other number is a fault in the scene data.
template <>
struct FieldCodec<CapsuleAxis> {
  static void Read(const Json& v, CapsuleAxis& out, ReadContext& ctx) {
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 2)
      ctx.Fail("expected 0, 1 or 2 (the X, Y or Z axis), found " + v.dump());
    out = static_cast<CapsuleAxis>(v.get<int>());
  }
  static void Copy(const CapsuleAxis& src, CapsuleAxis& dst, const RemapTable&) { dst = src; }
};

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
