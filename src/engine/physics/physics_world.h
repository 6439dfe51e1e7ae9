#pragma once
// Physics queries over the colliders of the loaded scenes: rays, sphere overlaps and line casts,
// answered through a uniform grid over the X-Z plane.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"

namespace engine {

class World;
class Collider;

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
};

struct RaycastHit {
  Collider* collider = nullptr;  ///< not owned; valid until the collider is switched off or destroyed
  Vec3 point{0.0f};              ///< world space
  Vec3 normal{0.0f};             ///< unit surface normal; see Raycast for rays that start inside
  float distance = 0.0f;         ///< world units from the start of the ray
};

/// Owned by the World. Colliders register themselves while enabled and active; their world shapes are
/// cached and re-indexed lazily, before the next query after they moved.
///
/// The grid's cells are 2 units wide by default: the maps' poles, trees and building parts are 0.5 to 3
/// units across, and the queries run most often (a sphere of radius 0.3 or 0.5 and line casts of 3 to
/// 10 units, for every pole every frame) then visit 1 to 4 and about 2 to 9 cells, each listing only a
/// few colliders. Colliders spanning more than 256 cells (the ground) are kept apart and tested by
/// every query. The benchmarks in bench/physics_bench.cpp compare cell sizes.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The nearest hit along the ray within `maxDistance` (world units), on the layers of `mask`. Ties go
  /// to the collider registered first. A ray that starts inside (or on) a collider hits it at distance
  /// 0, at the ray's origin, with the reversed direction as normal. The direction need not be unit
  /// length; a zero or non-finite ray, or a negative distance, hits nothing.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask = LayerMask::All());
  /// The first collider hit on the segment from `from` to `to`, as Raycast from `from` towards `to`. A
  /// segment of zero length finds the first registered collider that contains the point (distance 0,
  /// normal zero).
  std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask mask = LayerMask::All());
  /// Every enabled collider that overlaps the sphere (touching counts), in registration order: the
  /// order in which the colliders first came alive. A collider switched off and on again keeps its
  /// place. A negative or non-finite radius finds nothing.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = LayerMask::All());

  /// Scan every collider instead of the grid (for benchmarks and cross-checks); same results.
  void SetBruteForce(bool on);
  bool bruteForce() const;
  /// Edge of the grid's cells in world units (default 2); re-indexes everything. Ignores sizes that
  /// are not positive and finite.
  void SetCellSize(float units);
  float cellSize() const;
  /// Colliders taking part in queries.
  std::size_t colliderCount() const;
  /// Grows whenever a collider joins or leaves the queries or moves (or changes shape): an answer found
  /// at one count holds while the count stays, for everything the colliders decide.
  std::uint64_t changeCount() const;

  // Called by colliders.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void MarkMoved(Collider& c);
  void LayerChanged(Collider& c);

 private:
  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
