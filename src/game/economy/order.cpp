/*
 * Carries one order from hidden to paid. InitOrder comes first: it subscribes to the buildings and
 * hides the order's objects, which StartOrder shows again. Each BuildingPowered event then reaches
 * OnBuildingPowered, which counts it and, at the last building, has the reward paid and completion
 * announced.
 */
#include "game/economy/order.h"

#include <algorithm>

#include "engine/world.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/network/electric_station.h"

namespace game {

void Order::Describe(engine::RecordFields<Order>& fields) {
  fields.Field("_buildingsToPower", &Order::_buildingsToPower)
      .Field("_associatedStations", &Order::_associatedStations)
      .Field("_winMoney", &Order::_winMoney)
      .Field("_par", &Order::_par);
}

engine::Transform* Order::OrderTarget() const {
  // Only the first entry counts: if it is null, later buildings are not tried.
  if (_buildingsToPower.empty() || !_buildingsToPower.front()) return nullptr;
  return &_buildingsToPower.front()->transform();
}

::game::OrderData Order::OrderData() const {
  return {_buildingsPowered, static_cast<std::int32_t>(_buildingsToPower.size())};
}

void Order::InitOrder(const engine::Lifetime& owner) {
  for (Building* building : _buildingsToPower) {
    if (!building) continue;
    // The order's money goes to the ledger of the run its buildings are in.
    auto id = building->BuildingPowered.Subscribe(
        owner, [this, &world = building->world()](Building* b) { OnBuildingPowered(b, world); });
    buildingSubscriptions_.emplace_back(building, id);
    building->object().SetActive(false);
  }
  for (ElectricStation* station : _associatedStations)
    if (station) station->object().SetActive(false);
}

void Order::StartOrder() {
  for (Building* building : _buildingsToPower)
    if (building) building->object().SetActive(true);
  for (ElectricStation* station : _associatedStations)
    if (station) station->object().SetActive(true);
  // Raised last, so listeners find the objects already switched on.
  OrderUpdated.Raise();
}

void Order::OnBuildingPowered(Building* building, engine::World& world) {
  ++_buildingsPowered;
  if (Building* found = FindBuilding(building)) {
    auto it = std::find_if(buildingSubscriptions_.begin(), buildingSubscriptions_.end(),
                           [found](const auto& s) { return s.first == found; });
    if (it != buildingSubscriptions_.end()) {
      // The stored id ends just this building's subscription; the others keep counting.
      found->BuildingPowered.Unsubscribe(it->second);
      buildingSubscriptions_.erase(it);
    }
  }
  OrderUpdated.Raise();
  // With three buildings, counts 1 and 2 stop here; 3 completes the order, after listeners have
  // seen 3 of 3.
  if (_buildingsPowered >= static_cast<std::int32_t>(_buildingsToPower.size())) {
    OnOrderCompleted(world);
    // Set only now, so that every completion listener still counts this order as open.
    _isCompleted = true;
  }
}

void Order::OnOrderCompleted(engine::World& world) {
  // Paid first, so completion listeners read a balance that includes the reward.
  MoneyStats::Of(world).PayMoney(_winMoney);
  OrderCompleted.Raise();
}

Building* Order::FindBuilding(Building* building) const {
  auto it = std::find(_buildingsToPower.begin(), _buildingsToPower.end(), building);
  return it == _buildingsToPower.end() ? nullptr : *it;
}

}  // namespace game
