#pragma once
// One order of a map: the buildings it asks for and the reward it pays. A plain record owned by the
// map's OrderController.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/registry/field_codec.h"
#include "game/common/game_types.h"

namespace engine {
class World;
}

namespace game {

class Building;
class ElectricStation;

class Order {
 public:
  /// Raised when the order is completed (after its reward has been paid).
  engine::Event<> OrderCompleted{"Order.OrderCompleted"};
  /// Raised when the order starts and after each powered building.
  engine::Event<> OrderUpdated{"Order.OrderUpdated"};

  /// Scene fields: `_buildingsToPower`, `_associatedStations`, `_winMoney`, `_par`.
  static void Describe(engine::RecordFields<Order>& fields);

  /// The transform of the first building; null when the order has none.
  engine::Transform* OrderTarget() const;
  bool IsCompleted() const { return _isCompleted; }
  /// Set by the completed-orders save handler for orders done on an earlier visit.
  void SetIsCompleted(bool completed) { _isCompleted = completed; }
  /// The reward, in money units.
  std::int32_t WinMoney() const { return _winMoney; }
  /// The cheapest cost of the order (poles and cuts) the map's authoring found; 0 when not known.
  std::int32_t Par() const { return _par; }
  /// The buildings are owned by the map scene.
  const std::vector<Building*>& BuildingsToPower() const { return _buildingsToPower; }
  /// The stations that appear with the order (owned by the map scene).
  const std::vector<ElectricStation*>& AssociatedStations() const { return _associatedStations; }
  /// Buildings powered so far and buildings in the order.
  ::game::OrderData OrderData() const;

  /// Subscribes to the buildings (the subscriptions end with `owner`, the controller) and hides them and
  /// the order's stations.
  void InitOrder(const engine::Lifetime& owner);
  /// Shows the buildings, then the stations, and announces the order's progress.
  void StartOrder();
  /// Counts `building` (one of the order's, in `world`) as powered; the last one completes the order.
  void OnBuildingPowered(Building* building, engine::World& world);
  /// Pays the reward into `world`'s ledger, then raises OrderCompleted.
  void OnOrderCompleted(engine::World& world);

 private:
  Building* FindBuilding(Building* building) const;

  std::vector<Building*> _buildingsToPower;
  std::vector<ElectricStation*> _associatedStations;
  std::int32_t _winMoney = 0;
  std::int32_t _par = 0;
  std::int32_t _buildingsPowered = 0;
  bool _isCompleted = false;
  std::vector<std::pair<Building*, engine::SubscriptionId>> buildingSubscriptions_;
};

}  // namespace game
