#pragma once
// Physics queries over the colliders of the loaded scenes: rays, sphere overlaps and line casts,
// answered through a uniform grid over the X-Z plane.
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/registry/field_codec.h"

namespace engine {

class World;
class Collider;

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();

  /// The nearest hit along the ray within `maxDistance`, on the layers of `mask`. Ties go to the
  /// collider registered first.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask = LayerMask::All());
  /// The first collider hit on the segment from `from` to `to`.
  std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask mask = LayerMask::All());
  /// Every enabled collider that overlaps the sphere, in registration order (the order in which the
  /// colliders came alive).
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = LayerMask::All());

  /// Scan every collider instead of the grid (for benchmarks and cross-checks).
  void SetBruteForce(bool on);

  // Called by colliders.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void MarkMoved(Collider& c);

 private:
  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
