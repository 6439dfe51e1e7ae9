#include "game/trees/interactive_tree.h"

#include "engine/physics/collider.h"
#include "engine/registry/component_registry.h"
#include "game/economy/money_stats.h"
#include "game/network/interaction_controller.h"
#include "game/trees/tree_branches.h"

namespace game {

void InteractiveTree::Awake() { Init(); }

void InteractiveTree::OnDisable() {
  // The mode event is process-wide and outlives the map.
  if (modeSubscription_) InteractionController::InteractionModeSwitched.Unsubscribe(modeSubscription_);
  modeSubscription_ = 0;
}

void InteractiveTree::Init() {
  if (_isInit) return;
  _cost = kCutCost;
  _branches = object().GetComponentInChildren<TreeBranches>(true);
  HideCross();
  modeSubscription_ = InteractionController::InteractionModeSwitched.Subscribe(
      lifetime(), [this](InteractionMode mode) { OnInteractionModeSwitched(mode); });
  _isInit = true;
}

void InteractiveTree::Cut(bool playAnim) {
  // The save handler may restore a cut before the tree's own set-up has run.
  Init();
  if (_collider) _collider->SetEnabled(false);
  _isCut = true;
  HideCross();
  if (!_branches) return;
  if (playAnim)
    _branches->Fall();
  else
    _branches->CutImmediately();
}

engine::Transform* InteractiveTree::TransformOfInterest() { return &transform(); }

void InteractiveTree::BeginInteract(const InteractionData& data) {
  const bool enough = MoneyStats::Of(world()).HasEnoughMoney(_cost);
  if (data.mode != InteractionMode::TreeCut) return;
  if (!enough) {
    if (!_isCut) InteractionController::MoveRefused.Raise(InteractionController::kNoMoney);
    return;
  }
  // Charged after the cut, so the ledger's events (and running out of money) follow the fall's start.
  Cut(true);
  TreeCut.Raise(object().Path());
  MoneyStats::Of(world()).Charge(_cost);
}

void InteractiveTree::ContinueInteract(const InteractionData&) {}
void InteractiveTree::EndInteract(const InteractionData&) {}
// The cut happened at the press; there is nothing left to undo.
void InteractiveTree::CancelInteract(const InteractionData&) {}

void InteractiveTree::OnInteractionModeSwitched(InteractionMode mode) {
  if (mode == InteractionMode::TreeCut && !_isCut)
    ShowCross();
  else
    HideCross();
}

void InteractiveTree::ShowCross() {
  if (_cross) _cross->SetActive(true);
}

void InteractiveTree::HideCross() {
  if (_cross) _cross->SetActive(false);
}

void InteractiveTree::Register(engine::ComponentRegistry& registry) {
  registry.Register<InteractiveTree>("InteractiveTree")
      .Field("_collider", &InteractiveTree::_collider)
      .Field("_cross", &InteractiveTree::_cross);
}

}  // namespace game
