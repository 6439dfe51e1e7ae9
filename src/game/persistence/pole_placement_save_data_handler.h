#pragma once
// The stations' and poles' save handler, on the object of the map's station manager: the stations are
// set up with their saved ready flags and the saved poles are re-created with their wires when the map
// is set up; at every completed order the slot takes a snapshot of the active poles and of the flags.
#include <optional>
#include <vector>

#include "engine/core/lifetime.h"
#include "game/persistence/abstract_save_data_handler.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class ElectricPolePool;
class ElectricStation;
class ElectricStationsManager;
class OrderController;

class PolePlacementSaveDataHandler : public AbstractSaveDataHandler {
 public:
  /// Sets the stations up with the slot's flags (ElectricStationsManager::InitStations), restores the
  /// slot's poles and subscribes to the order controller's OrderCompleted.
  void Init(int mapIndex) override;
  /// For each record in order, a pole of its colour from the pool set from the record; records not
  /// marked placed leave their pole in the pool. None restores nothing.
  void PlacePoles(const std::optional<SaveData::PoleList>& records);
  /// The snapshot of poles and station flags into the slot.
  void OverwriteData() override;
  /// The records of the pool's active poles, in registry order, as the slot's poles; nothing when the
  /// pool is gone.
  void SavePlacementData();
  /// One flag per station (it can start a line) as the slot's station flags; nothing without stations.
  void SaveStationsData();

  /// Registers "PolePlacementSaveDataHandler" and its scene field "_orderController".
  static void Register(engine::ComponentRegistry& registry);

 private:
  // Set in the scene; not owned.
  OrderController* _orderController = nullptr;
  // Taken at Init from this object's station manager; held weakly, as the map may be torn down first.
  engine::Handle<ElectricStationsManager> _stationManager;
  std::vector<engine::Handle<ElectricStation>> _electricStations;
  engine::Handle<ElectricPolePool> _pool;
};

}  // namespace game
