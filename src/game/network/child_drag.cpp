/*
 * Carries one new pole from its parent to its place. Begin sets the pole up and announces it,
 * Follow passes each drag step on to it, and Release asks the pole whether it may stand there,
 * then attaches, plants or cancels it. The handle child_ is the only state: when it yields no
 * pole, Follow and Release do nothing.
 */
#include "game/network/child_drag.h"

#include "game/economy/building.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/interaction_controller.h"

namespace game {

void ChildDrag::Begin(ElectricPole* child, ElectricPolePool* pool, float energyLevel, std::int32_t parentID,
                      const engine::Transform& parent, std::span<engine::Transform* const> parentTargets) {
  // Leaving before child_ is assigned keeps whatever was held before.
  if (!child || !pool) return;
  child_ = engine::Handle<ElectricPole>(child);
  child->Init(pool, energyLevel, pool->GetID(), parentID);
  child->object().SetActive(true);
  engine::Vec3 here = parent.position();
  child->transform().SetPosition(here);
  child->transform().LookAt(here);
  child->EnableLineRenderers(true);
  child->SetLineRendererPositions(parentTargets);
  ElectricPole::PolePickedUp.Raise(child);
}

void ChildDrag::Follow(const engine::Transform& parent, engine::Vec3 groundPoint,
                       std::span<engine::Transform* const> parentTargets) const {
  if (ElectricPole* child = child_.get()) child->FollowParent(parent.position(), groundPoint, parentTargets);
}

bool ChildDrag::Release(std::span<engine::Transform* const> parentTargets,
                        const std::function<void()>& parentSide) {
  ElectricPole* child = child_.get();
  if (!child) return false;
  if (!child->CanBePlacedHere()) {
    Cancel();
    // Raised after Cancel, so listeners find the child already put back and the drag empty.
    InteractionController::MoveRefused.Raise(InteractionController::kNoRoom);
    return false;
  }
  // The test's answer holds for the building search too: the search only remembers what it found.
  const bool toBuilding = child->IsNearBuilding();
  // Let go first: the placement may complete an order, whose checkpoint must find the parent free.
  child_ = {};
  if (toBuilding) {
    child->EnableLineRenderers(true);
    ::game::Building* building = child->Building();
    // Without a building the target is null, and that null is passed on to both calls below.
    engine::Transform* target = building ? building->Target() : nullptr;
    child->SetLineRendererToBuiliding(target, parentTargets);
    // Runs before the placement, so the parent's bookkeeping is already done if the placement
    // completes an order.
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
  // Outside the test, so a handle whose pole is already gone is cleared too.
  child_ = {};
}

}  // namespace game
