#include "game/network/electric_station.h"

#include <algorithm>

#include "engine/registry/component_registry.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/economy/pole_stats.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/interaction_controller.h"

namespace game {

void ElectricStation::Register(engine::ComponentRegistry& registry) {
  registry.Register<ElectricStation>("ElectricStation")
      .Field("_obstacleMask", &ElectricStation::_obstacleMask)
      .Field("_poleType", &ElectricStation::_poleType)
      .Field("_targets", &ElectricStation::_targets);
}

engine::Transform* ElectricStation::TransformOfInterest() {
  if (ElectricPole* child = ChildPole()) return &child->transform();
  return &transform();
}

ElectricPole* ElectricStation::ChildPole() const { return _childPole.get(); }

void ElectricStation::Init(ElectricPolePool* pool, std::int32_t id, bool canPlacePoles) {
  if (_isInit) return;
  _availableModes = PoleStats::GetAvailableStationModes(_poleType);
  _cost = PoleStats::GetCost(_poleType);
  _pool = engine::Handle<ElectricPolePool>(pool);
  _target = transform().Find("Target");
  _id = id;
  _canPlacePoles = canPlacePoles;
  _isInit = true;
}

void ElectricStation::BeginInteract(const InteractionData& data) {
  if (!_canPlacePoles) return;
  if (!MoneyStats::Of(world()).HasEnoughMoney(_cost)) {
    if (std::find(_availableModes.begin(), _availableModes.end(), data.mode) != _availableModes.end())
      InteractionController::MoveRefused.Raise(InteractionController::kNoMoney);
    return;
  }
  if (ChildPole()) return;
  ElectricPolePool* pool = _pool.get();
  if (!pool) return;
  for (InteractionMode mode : _availableModes)
    if (mode == data.mode) InitChild(pool->GetPole(mode));
}

void ElectricStation::InitChild(ElectricPole* child) {
  ElectricPolePool* pool = _pool.get();
  if (!child || !pool) return;
  _childPole = engine::Handle<ElectricPole>(child);
  child->Init(pool, kChildEnergyLevel, pool->GetID(), _id);
  child->object().SetActive(true);
  engine::Vec3 here = transform().position();
  child->transform().SetPosition(here);
  child->transform().LookAt(here);
  child->EnableLineRenderers(true);
  child->SetLineRendererPositions(_targets);
  ElectricPole::PolePickedUp.Raise(child);
}

void ElectricStation::ContinueInteract(const InteractionData& data) {
  ElectricPole* child = ChildPole();
  if (!_canPlacePoles || !child) return;
  child->FollowParent(transform().position(), data.InteractionPosition, _targets);
}

void ElectricStation::EndInteract(const InteractionData&) {
  ElectricPole* child = ChildPole();
  if (!_canPlacePoles || !child || !MoneyStats::Of(world()).HasEnoughMoney(_cost)) return;
  if (!child->CanBePlacedHere()) {
    CancelChild();
    InteractionController::MoveRefused.Raise(InteractionController::kNoRoom);
    return;
  }
  if (child->IsNearBuilding() && child->CanBePlacedHere()) {
    child->EnableLineRenderers(true);
    ::game::Building* building = child->Building();
    PlaceChildToBuilding(building ? building->Target() : nullptr);
  } else {
    PlaceChildPoleOnLand();
  }
}

// A pole being dragged out of the station goes back as if it had been released where it may not stand.
void ElectricStation::CancelInteract(const InteractionData&) { CancelChild(); }

void ElectricStation::CancelChild() {
  // The ID the child was given is not issued again; the station stays ready.
  if (ElectricPole* child = ChildPole()) {
    child->object().SetActive(false);
    child->EnableLineRenderers(false);
  }
  _childPole = {};
}

void ElectricStation::PlaceChildToBuilding(engine::Transform* buildingTarget) {
  ElectricPole* child = ChildPole();
  if (!child) return;
  child->SetLineRendererToBuiliding(buildingTarget, _targets);
  // Used before the building is powered: a checkpoint written by the order this completes must find the
  // station used.
  _childPole = {};
  _canPlacePoles = false;
  child->PlaceToBuilding(buildingTarget, _targets);
}

void ElectricStation::PlaceChildPoleOnLand() {
  ElectricPole* child = ChildPole();
  if (!child) return;
  _childPole = {};
  _canPlacePoles = false;
  child->PlacePole(_targets);
  child->SetLineRendererPositions(_targets);
}

void ElectricStation::DettachPole(::game::PoleType) { _canPlacePoles = true; }

}  // namespace game
