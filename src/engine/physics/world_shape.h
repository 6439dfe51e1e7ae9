#pragma once
// The world-space form of a collider and the exact tests the physics queries are built from.
#include <optional>

#include "engine/core/math.h"

namespace engine {

/// An axis-aligned box in world space.
struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};

enum class ShapeKind { Box, Sphere, Capsule };

/// A collider as it stands in the world, all lengths in world units.
struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  /// Box and sphere: the centre. Capsule: the middle of its segment.
  Vec3 center{0.0f};
  /// Box: its three unit axes and the half size along each.
  Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
  Vec3 halfExtents{0.0f};
  /// Sphere and capsule.
  float radius = 0.0f;
  /// Capsule: the ends of the segment its radius is swept along (equal for a capsule that is a sphere).
  Vec3 segmentA{0.0f};
  Vec3 segmentB{0.0f};
};

/// Where a ray meets a shape.
struct ShapeHit {
  float distance = 0.0f;  ///< world units along the (unit) direction
  Vec3 normal{0.0f};      ///< unit surface normal; the reversed direction for rays starting inside
};

Aabb BoundsOf(const WorldShape& shape);

/// The first point of the shape on the ray within `maxDistance`; `direction` is unit length. A ray
/// that starts inside (or on) the shape meets it at distance 0.
std::optional<ShapeHit> IntersectRay(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance);

/// The shape and the solid sphere share at least one point (touching counts).
bool OverlapsSphere(const WorldShape& shape, Vec3 center, float radius);

/// Squared distance from `p` to the segment a-b.
float SegmentDistanceSquared(Vec3 p, Vec3 a, Vec3 b);

}  // namespace engine
