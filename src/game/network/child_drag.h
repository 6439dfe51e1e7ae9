#pragma once
// Dragging a new pole out of its parent, a station or a placed pole: taking it from the pool, following
// the finger, the release's placement test, and planting, attaching or putting it back. Stations and
// poles each hold one and add only their own conditions and bookkeeping.
#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "game/network/move_refusal.h"

namespace engine {
class Transform;
}

namespace game {

class ElectricPole;
class ElectricPolePool;

class ChildDrag {
 public:
  /// The pole being dragged, or null.
  ElectricPole* child() const { return child_.get(); }

  /// Takes `child` (fresh from `pool`, neither owned) as the pole being dragged out of the parent at
  /// `parent`: set up with `energyLevel`, a new ID and `parentID`, shown at the parent's foot, wired to
  /// `parentTargets` (the parent's attachment points). Nothing happens without a child or a pool.
  void Begin(ElectricPole* child, ElectricPolePool* pool, float energyLevel, std::int32_t parentID,
             const engine::Transform& parent, std::span<engine::Transform* const> parentTargets);
  /// A drag step: the child follows `groundPoint` (world units) within its reach of the parent. When what
  /// keeps the child from standing changes (or the finger leaves or re-enters the reach), the new reason
  /// is told through MoveRefusal::Explained.
  void Follow(const engine::Transform& parent, engine::Vec3 groundPoint,
              std::span<engine::Transform* const> parentTargets);
  /// The release of a drag with a child. Where the child may not stand, it goes back unplaced and
  /// uncharged, "no room" is refused with its reason, and the answer is false. Otherwise the drag lets go of it, and
  /// `parentSide` (the parent's own bookkeeping) runs just before the child is attached to the building
  /// it found or planted on the ground, wired to `parentTargets`, and charged.
  bool Release(std::span<engine::Transform* const> parentTargets, const std::function<void()>& parentSide);
  /// Puts the child back unplaced and uncharged; the ID it was given is not issued again.
  void Cancel();

 private:
  // Tells a drag's new reason, once per change.
  void TellDragReason(RefusalReason reason, engine::Vec3 at);
  // Lets go of the child, clearing the drag's reason if one was told.
  void Forget();

  engine::Handle<ElectricPole> child_;
  RefusalReason dragReason_ = RefusalReason::kNone;
};

}  // namespace game
