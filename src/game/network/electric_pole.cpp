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

namespace {

constexpr float kEnergyStep = 0.2f;

}  // namespace

float ElectricPole::ReachOf(::game::PoleType type) {
  switch (type) {
    case PoleType::Blue:
      return 6.0f;
    case PoleType::Red:
      return 10.0f;
    default:
      return 3.0f;
  }
}

void ElectricPole::Register(engine::ComponentRegistry& registry) {
  registry.Register<ElectricPole>("ElectricPole")
      .Field("_obstacleMask", &ElectricPole::_obstacleMask)
      .Field("_poleType", &ElectricPole::_poleType)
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

ElectricPole* ElectricPole::ChildPole() const { return _childPole.get(); }
::game::Building* ElectricPole::Building() const { return _building.get(); }

void ElectricPole::Init(ElectricPolePool* pool, float energyLevel, std::int32_t id, std::int32_t parentID) {
  if (_isInit) return;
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
  _childPole = {};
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
  float step = (static_cast<float>(static_cast<std::int32_t>(parentType) + 1) * -0.5f) * kEnergyStep;
  return parentLevel + step;
}

void ElectricPole::BeginInteract(const InteractionData& data) {
  if (data.mode == InteractionMode::TreeCut && _childCount == 0) {
    Remove();
    return;
  }
  if (_energyLevel < kLastPoleLevel) return;
  // This pole's own price: it feeds only colours that cost at most as much.
  if (!MoneyStats::Of(world()).HasEnoughMoney(_cost)) {
    if (std::find(_availableModes.begin(), _availableModes.end(), data.mode) != _availableModes.end())
      InteractionController::MoveRefused.Raise(InteractionController::kNoMoney);
    return;
  }
  if (_poleType == PoleType::Red && data.mode == InteractionMode::RedPolePlant && !_canPlacePoles) return;
  ElectricPolePool* pool = _pool.get();
  if (!pool) return;
  for (InteractionMode mode : _availableModes)
    if (mode == data.mode) InitChild(pool->GetPole(mode));
}

void ElectricPole::InitChild(ElectricPole* child) {
  ElectricPolePool* pool = _pool.get();
  if (!child || !pool) return;
  _childPole = engine::Handle<ElectricPole>(child);
  child->Init(pool, GetNextEnergyLevel(), pool->GetID(), _id);
  child->object().SetActive(true);
  engine::Vec3 here = transform().position();
  child->transform().SetPosition(here);
  child->transform().LookAt(here);
  child->EnableLineRenderers(true);
  child->SetLineRendererPositions(_targets);
  PolePickedUp.Raise(child);
}

void ElectricPole::ContinueInteract(const InteractionData& data) {
  ElectricPole* child = ChildPole();
  if (_energyLevel < kLastPoleLevel || !child) return;
  child->FollowParent(transform().position(), data.InteractionPosition, _targets);
}

void ElectricPole::EndInteract(const InteractionData& data) {
  ElectricPole* child = ChildPole();
  if (_energyLevel < kLastPoleLevel || !MoneyStats::Of(world()).HasEnoughMoney(_cost) || !child) return;
  if (!child->CanBePlacedHere()) {
    CancelChild();
    InteractionController::MoveRefused.Raise(InteractionController::kNoRoom);
    return;
  }
  // One red child at a time: a red pole that places a red pole may not feed red again until it goes.
  bool placesRed = data.mode == InteractionMode::RedPolePlant && _poleType == PoleType::Red;
  if (child->IsNearBuilding() && child->CanBePlacedHere()) {
    if (placesRed) _canPlacePoles = false;
    ::game::Building* building = child->Building();
    PlaceChildToBuilding(building ? building->Target() : nullptr);
  } else {
    if (placesRed) _canPlacePoles = false;
    PlaceChildPoleOnLand(_targets);
  }
}

// A pole being dragged out of this one goes back as if it had been released where it may not stand.
void ElectricPole::CancelInteract(const InteractionData&) { CancelChild(); }

void ElectricPole::CancelChild() {
  // Nothing is charged; the ID the child was given is not issued again.
  if (ElectricPole* child = ChildPole()) {
    child->object().SetActive(false);
    child->EnableLineRenderers(false);
  }
  _childPole = {};
}

void ElectricPole::PlaceChildToBuilding(engine::Transform* buildingTarget) {
  ElectricPole* child = ChildPole();
  if (!child) return;
  ++_childCount;
  if (_placedData) {
    _placedData->UpdateChildCount(_childCount);
    _placedData->UpdateCanPlace(_canPlacePoles);
  }
  child->EnableLineRenderers(true);
  child->SetLineRendererToBuiliding(buildingTarget, _targets);
  child->PlaceToBuilding(buildingTarget, _targets);
  _childPole = {};
}

void ElectricPole::PlaceChildPoleOnLand(std::span<engine::Transform* const> targets) {
  ElectricPole* child = ChildPole();
  if (!child) return;
  ++_childCount;
  if (_placedData) {
    _placedData->UpdateChildCount(_childCount);
    _placedData->UpdateCanPlace(_canPlacePoles);
  }
  child->PlacePole(targets);
  child->SetLineRendererPositions(targets);
  _childPole = {};
}

nlohmann::json TraceValue(const ElectricPole& pole) {
  return {{"id", pole.ID()}, {"type", ToString(pole.PoleType())}, {"energy", pole.EnergyLevel()}};
}

}  // namespace game
