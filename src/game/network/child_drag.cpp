/*
 * Carries one pole from the pool to its place through a handle and the last reason told. Begin
 * sets the pole up at its parent, Follow moves it and reports changes in what blocks it, and
 * Release tests the spot afresh before planting or attaching it. Cancel hides it instead. Both
 * endings go through Forget, which empties the handle, so later Follow or Release calls do nothing
 * until the next Begin.
 */
#include "game/network/child_drag.h"

#include "game/economy/building.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/interaction_controller.h"

namespace game {

void ChildDrag::Begin(ElectricPole* child, ElectricPolePool* pool, float energyLevel, std::int32_t parentID,
                      const engine::Transform& parent, std::span<engine::Transform* const> parentTargets) {
  if (!child || !pool) return;
  child_ = engine::Handle<ElectricPole>(child);
  dragReason_ = RefusalReason::kNone;
  child->Init(pool, energyLevel, pool->GetID(), parentID);
  child->object().SetActive(true);
  engine::Vec3 here = parent.position();
  child->transform().SetPosition(here);
  child->transform().LookAt(here);
  child->EnableLineRenderers(true);
  // Also records the wire source: the first drag step tests the wires against trees before it
  // redraws them, and without a source that test finds nothing.
  child->SetLineRendererPositions(parentTargets);
  ElectricPole::PolePickedUp.Raise(child);
}

void ChildDrag::Follow(const engine::Transform& parent, engine::Vec3 groundPoint,
                       std::span<engine::Transform* const> parentTargets) {
  ElectricPole* child = child_.get();
  if (!child) return;
  child->FollowParent(parent.position(), groundPoint, parentTargets);
  // What would refuse the release comes first; a finger beyond the reach only says why the pole stopped.
  RefusalReason reason = RefusalReason::kNone;
  // Reuses the answer FollowParent has just stored, unless physics or the pole has changed since.
  if (!child->CanBePlacedHereThisFrame()) {
    reason = MoveRefusal::WhyCannotStand(*child).value_or(RefusalReason::kRock);
  } else {
    const engine::Vec3 d = parent.position() - groundPoint;
    // Squared lengths avoid a root: with a reach of 3, a finger 4 away gives 16 > 9, while exactly
    // 3 still counts as within reach.
    if (glm::dot(d, d) > child->Distance() * child->Distance()) reason = RefusalReason::kOutOfReach;
  }
  TellDragReason(reason, child->transform().position());
}

void ChildDrag::TellDragReason(RefusalReason reason, engine::Vec3 at) {
  if (reason == dragReason_) return;
  dragReason_ = reason;
  MoveRefusal::Explained.Raise({reason, RefusalPhase::kDrag, at});
}

void ChildDrag::Forget() {
  ElectricPole* child = child_.get();
  // Emptied before the event, so a listener already sees no child; the local pointer still
  // supplies the position.
  child_ = {};
  if (dragReason_ != RefusalReason::kNone) {
    dragReason_ = RefusalReason::kNone;
    MoveRefusal::Explained.Raise(
        {RefusalReason::kNone, RefusalPhase::kDrag, child ? child->transform().position() : engine::Vec3(0.0f)});
  }
}

bool ChildDrag::Release(std::span<engine::Transform* const> parentTargets,
                        const std::function<void()>& parentSide) {
  ElectricPole* child = child_.get();
  if (!child) return false;
  if (!child->CanBePlacedHere()) {
    // Built before Cancel, which hides the pole and drops the handle.
    const RefusalNotice why{MoveRefusal::WhyCannotStand(*child).value_or(RefusalReason::kRock),
                            RefusalPhase::kRelease, child->transform().position()};
    dragReason_ = RefusalReason::kNone;  // the release's reason replaces the drag's
    Cancel();
    InteractionController::MoveRefused.Raise(InteractionController::kNoRoom);
    MoveRefusal::Explained.Raise(why);
    return false;
  }
  // The test's answer holds for the building search too: the search only remembers what it found.
  const bool toBuilding = child->IsNearBuilding();
  // Let go first: the placement may complete an order, whose checkpoint must find the parent free.
  Forget();
  if (toBuilding) {
    child->EnableLineRenderers(true);
    ::game::Building* building = child->Building();
    engine::Transform* target = building ? building->Target() : nullptr;
    child->SetLineRendererToBuiliding(target, parentTargets);
    // Runs before the building is powered, so a checkpoint written by a completed order already
    // counts this child.
    parentSide();
    child->PlaceToBuilding(target, parentTargets);
  } else {
    parentSide();
    child->PlacePole(parentTargets);
    child->SetLineRendererPositions(parentTargets);
  }
  return true;
}

void ChildDrag::Cancel() {
  if (ElectricPole* child = child_.get()) {
    child->object().SetActive(false);
    child->EnableLineRenderers(false);
  }
  Forget();
}

}  // namespace game
