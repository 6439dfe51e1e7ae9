#include "game/economy/order.h"

#include <algorithm>

#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/network/electric_station.h"

namespace game {

void Order::Describe(engine::RecordFields<Order>& fields) {
  fields.Field("_buildingsToPower", &Order::_buildingsToPower)
      .Field("_associatedStations", &Order::_associatedStations)
      .Field("_winMoney", &Order::_winMoney);
}

engine::Transform* Order::OrderTarget() const {
  if (_buildingsToPower.empty() || !_buildingsToPower.front()) return nullptr;
  return &_buildingsToPower.front()->transform();
}

::game::OrderData Order::OrderData() const {
  return {_buildingsPowered, static_cast<std::int32_t>(_buildingsToPower.size())};
}

void Order::InitOrder(const engine::Lifetime& owner) {
  for (Building* building : _buildingsToPower) {
    if (!building) continue;
    auto id = building->BuildingPowered.Subscribe(owner, [this](Building* b) { OnBuildingPowered(b); });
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
  OrderUpdated.Raise();
}

void Order::OnBuildingPowered(Building* building) {
  ++_buildingsPowered;
  if (Building* found = FindBuilding(building)) {
    auto it = std::find_if(buildingSubscriptions_.begin(), buildingSubscriptions_.end(),
                           [found](const auto& s) { return s.first == found; });
    if (it != buildingSubscriptions_.end()) {
      found->BuildingPowered.Unsubscribe(it->second);
      buildingSubscriptions_.erase(it);
    }
  }
  OrderUpdated.Raise();
  if (_buildingsPowered >= static_cast<std::int32_t>(_buildingsToPower.size())) {
    OnOrderCompleted();
    // Set only now, so that every completion listener still counts this order as open.
    _isCompleted = true;
  }
}

void Order::OnOrderCompleted() {
  MoneyStats::PayMoney(_winMoney);
  OrderCompleted.Raise();
}

Building* Order::FindBuilding(Building* building) const {
  auto it = std::find(_buildingsToPower.begin(), _buildingsToPower.end(), building);
  return it == _buildingsToPower.end() ? nullptr : *it;
}

}  // namespace game
