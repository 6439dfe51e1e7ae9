#include "game/network/electric_pole.h"

#include <algorithm>

#include "engine/registry/component_registry.h"
#include "engine/render/line_renderer.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/economy/pole_stats.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/interaction_controller.h"
#include "game/network/visuals/electric_level_display.h"
#include "game/network/visuals/price_panel.h"

namespace game {

const PoleKind& ElectricPole::KindOf(::game::PoleType type) {
  // Scene data holds known types only; the first row keeps any other number harmless.
  const PoleKind* kind = FindPoleKind(type);
  return kind ? *kind : kPoleKinds.front();
}

float ElectricPole::ReachOf(::game::PoleType type) { return KindOf(type).reach; }

void ElectricPole::Register(engine::ComponentRegistry& registry) {
  registry.Register<ElectricPole>("ElectricPole")
      .Field("_obstacleMask", &ElectricPole::_obstacleMask)
      .Field("_poleType", &ElectricPole::_poleType, kPoleTypeRange)
      .Field("_lineRenderers", &ElectricPole::_lineRenderers)
      .Field("_targets", &ElectricPole::_targets)
      .Field("_electricLevelDisplay", &ElectricPole::_electricLevelDisplay)
      .Field("_greenCirclePanel", &ElectricPole::_greenCirclePanel)
      .Field("_pricePanel", &ElectricPole::_pricePanel);
}

engine::Transform* ElectricPole::TransformOfInterest() {
  if (ElectricPole* child = ChildPole()) return &child->transform();
  return &transform();
}

ElectricPole* ElectricPole::ChildPole() const { return _drag.child(); }
::game::Building* ElectricPole::Building() const { return _building.get(); }

void ElectricPole::Init(ElectricPolePool* pool, float energyLevel, std::int32_t id, std::int32_t parentID) {
  if (_isInit) return;
  ForgetFrameAnswer();
  _availableModes = PoleStats::GetAvailableModes(_poleType);
  _cost = PoleStats::GetCost(_poleType);
  _pool = engine::Handle<ElectricPolePool>(pool);
  for (engine::LineRenderer* wire : _lineRenderers) {
    if (!wire) continue;
    wire->SetStartWidth(kWireWidth);
    wire->SetEndWidth(kWireWidth);
  }
  _distance = ReachOf(_poleType);
  _canPlacePoles = true;
  _mesh = transform().Find("Mesh");
  _energyLevel = energyLevel;
  if (_electricLevelDisplay) _electricLevelDisplay->SetValue(_energyLevel);
  SetGreenCircle(false);
  _id = id;
  _parentID = parentID;
  // A copy handed out again starts a new life: nothing of the pole it was before may show (its record
  // would put a price tag on a pole still being dragged) or reach the save file.
  _placedData.reset();
  _childCount = 0;
  _drag = {};
  _building = {};
  _lineRenderersTargets.clear();
  _hasWireSource = false;
  ShowPriceTag(false);
  SetPoleVisible(true);
  modeSubscription_ = InteractionController::InteractionModeSwitched.Subscribe(
      lifetime(), [this](InteractionMode mode) { OnInteractionModeSwitched(mode); });
  _isInit = true;
}

float ElectricPole::GetNextEnergyLevel() const { return NextEnergyLevel(_poleType, _energyLevel); }

float ElectricPole::NextEnergyLevel(::game::PoleType parentType, float parentLevel) {
  // Single precision at every step; the build forbids fused multiply-adds, so the chains come out the
  // same on every platform.
  float step = -KindOf(parentType).energyDrop * kEnergyStep;
  return parentLevel + step;
}

void ElectricPole::BeginInteract(const InteractionData& data) {
  if (data.mode == InteractionMode::TreeCut && _childCount == 0) {
    Remove();
    return;
  }
  const bool feedsMode =
      std::find(_availableModes.begin(), _availableModes.end(), data.mode) != _availableModes.end();
  // A press in a plant mode that starts nothing says why.
  auto explain = [&](RefusalReason reason) {
    if (data.mode != InteractionMode::TreeCut && data.mode != InteractionMode::Null)
      MoveRefusal::Explained.Raise({reason, RefusalPhase::kPress, transform().position()});
  };
  if (_energyLevel < kLastPoleLevel) {
    explain(RefusalReason::kEnergySpent);
    return;
  }
  // This pole's own price: it feeds only colours that cost at most as much.
  if (!MoneyStats::Of(world()).HasEnoughMoney(_cost)) {
    if (feedsMode) {
      InteractionController::MoveRefused.Raise(InteractionController::kNoMoney);
      explain(RefusalReason::kNoMoney);
    }
    return;
  }
  const PoleKind& kind = KindOf(_poleType);
  if (kind.feedsOneOfItsKind && data.mode == kind.plantMode && !_canPlacePoles) {
    explain(RefusalReason::kRedFeedsRed);
    return;
  }
  if (!feedsMode) {
    explain(RefusalReason::kWrongColour);
    return;
  }
  ElectricPolePool* pool = _pool.get();
  if (!pool) return;
  for (InteractionMode mode : _availableModes)
    if (mode == data.mode)
      _drag.Begin(pool->GetPole(mode), pool, GetNextEnergyLevel(), _id, transform(), _targets);
}

void ElectricPole::ContinueInteract(const InteractionData& data) {
  if (_energyLevel < kLastPoleLevel) return;
  _drag.Follow(transform(), data.InteractionPosition, _targets);
}

void ElectricPole::EndInteract(const InteractionData& data) {
  if (_energyLevel < kLastPoleLevel || !MoneyStats::Of(world()).HasEnoughMoney(_cost) || !ChildPole()) return;
  // One child of its own kind at a time (red): such a pole may not feed its kind again until it goes.
  const PoleKind& kind = KindOf(_poleType);
  const bool placesOnlyOne = kind.feedsOneOfItsKind && data.mode == kind.plantMode;
  _drag.Release(_targets, [this, placesOnlyOne] {
    if (placesOnlyOne) _canPlacePoles = false;
    ++_childCount;
    if (_placedData) {
      _placedData->UpdateChildCount(_childCount);
      _placedData->UpdateCanPlace(_canPlacePoles);
    }
  });
}

// A pole being dragged out of this one goes back as if it had been released where it may not stand.
void ElectricPole::CancelInteract(const InteractionData&) { _drag.Cancel(); }

nlohmann::json TraceValue(const ElectricPole& pole) {
  return {{"id", pole.ID()}, {"type", ToString(pole.PoleType())}, {"energy", pole.EnergyLevel()}};
}

}  // namespace game
