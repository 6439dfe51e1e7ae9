#include "game/network/electric_station.h"

#include <algorithm>

#include "engine/registry/component_registry.h"
#include "engine/render/renderer.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/economy/pole_stats.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/interaction_controller.h"
#include "game/network/move_refusal.h"

namespace game {

void ElectricStation::Register(engine::ComponentRegistry& registry) {
  registry.Register<ElectricStation>("ElectricStation")
      .Field("_obstacleMask", &ElectricStation::_obstacleMask)
      .Field("_poleType", &ElectricStation::_poleType, kPoleTypeRange)
      .Field("_targets", &ElectricStation::_targets);
}

engine::Transform* ElectricStation::TransformOfInterest() {
  if (ElectricPole* child = ChildPole()) return &child->transform();
  return &transform();
}

ElectricPole* ElectricStation::ChildPole() const { return _drag.child(); }

void ElectricStation::Init(ElectricPolePool* pool, std::int32_t id, bool canPlacePoles) {
  if (_isInit) return;
  _availableModes = PoleStats::GetAvailableStationModes(_poleType);
  _cost = PoleStats::GetCost(_poleType);
  _pool = engine::Handle<ElectricPolePool>(pool);
  _target = transform().Find("Target");
  _id = id;
  _canPlacePoles = canPlacePoles;
  _isInit = true;
  ShowWhetherUsed();
}

void ElectricStation::ShowWhetherUsed() {
  // A used station is drawn dimmed, so a player sees before pressing that it starts no more lines.
  std::vector<engine::Renderer*> renderers;
  object().GetComponentsInChildren<engine::Renderer>(renderers);
  for (engine::Renderer* r : renderers) {
    if (_canPlacePoles) {
      r->ClearColorProperty(engine::Renderer::kBaseColor);
    } else {
      r->SetColorProperty(engine::Renderer::kBaseColor, {kUsedShade, kUsedShade, kUsedShade, 1.0f});
    }
  }
}

void ElectricStation::BeginInteract(const InteractionData& data) {
  const bool feedsMode =
      std::find(_availableModes.begin(), _availableModes.end(), data.mode) != _availableModes.end();
  // A press in a plant mode that starts nothing says why; the chainsaw has nothing to do with stations.
  auto explain = [&](RefusalReason reason) {
    if (data.mode != InteractionMode::TreeCut && data.mode != InteractionMode::Null)
      MoveRefusal::Explained.Raise({reason, RefusalPhase::kPress, transform().position()});
  };
  if (!_canPlacePoles) {
    if (_isInit) explain(RefusalReason::kStationUsed);
    return;
  }
  if (!MoneyStats::Of(world()).HasEnoughMoney(_cost)) {
    if (feedsMode) {
      InteractionController::MoveRefused.Raise(InteractionController::kNoMoney);
      explain(RefusalReason::kNoMoney);
    }
    return;
  }
  if (!feedsMode) {
    explain(RefusalReason::kWrongColour);
    return;
  }
  if (ChildPole()) return;
  ElectricPolePool* pool = _pool.get();
  if (!pool) return;
  for (InteractionMode mode : _availableModes)
    if (mode == data.mode)
      _drag.Begin(pool->GetPole(mode), pool, kChildEnergyLevel, _id, transform(), _targets);
}

void ElectricStation::ContinueInteract(const InteractionData& data) {
  if (!_canPlacePoles) return;
  _drag.Follow(transform(), data.InteractionPosition, _targets);
}

void ElectricStation::EndInteract(const InteractionData&) {
  if (!_canPlacePoles || !ChildPole() || !MoneyStats::Of(world()).HasEnoughMoney(_cost)) return;
  // Used before the pole is charged or a building powered: a checkpoint written by the order this
  // completes must find the station used.
  _drag.Release(_targets, [this] {
    _canPlacePoles = false;
    ShowWhetherUsed();
  });
}

// A pole being dragged out of the station goes back as if it had been released where it may not stand;
// the station stays ready.
void ElectricStation::CancelInteract(const InteractionData&) { _drag.Cancel(); }

void ElectricStation::DettachPole(::game::PoleType) {
  _canPlacePoles = true;
  ShowWhetherUsed();
}

}  // namespace game
