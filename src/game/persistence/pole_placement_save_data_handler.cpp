/*
 * Moves a map's poles and station flags between the save record and the scene. Init sets up the
 * stations first, then takes their list and the pool from the manager, and only then places the
 * saved poles. Later each completed order runs OverwriteData, which reads the same pool and
 * station list back into the slot. Both are held as weak handles, so they are tested before each
 * use.
 */
#include "game/persistence/pole_placement_save_data_handler.h"

#include "engine/registry/component_registry.h"
#include "game/economy/order_controller.h"
#include "game/economy/pole_stats.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/electric_station.h"
#include "game/network/electric_stations_manager.h"

namespace game {

void PolePlacementSaveDataHandler::Register(engine::ComponentRegistry& registry) {
  registry.Register<PolePlacementSaveDataHandler>("PolePlacementSaveDataHandler")
      .Field("_orderController", &PolePlacementSaveDataHandler::_orderController)
      .Required();
}

void PolePlacementSaveDataHandler::Init(int mapIndex) {
  AbstractSaveDataHandler::Init(mapIndex);
  ElectricStationsManager* manager = object().GetComponent<ElectricStationsManager>();
  _stationManager = manager;
  if (manager) {
    std::optional<SaveData::PoleList> poles = data().GetPolePlacementData(_mapIndex);
    // An empty flag list, like none, leaves every station able to start a line.
    manager->InitStations(data().GetStationsData(_mapIndex));
    _electricStations.assign(manager->Stations().begin(), manager->Stations().end());
    _pool = manager->Pool();
    PlacePoles(poles);
  }
  // Subscribed last, so no completion can trigger a snapshot of a half-restored map. Without a
  // manager the pool and station list stay empty, and OverwriteData then leaves the slot's poles
  // and flags untouched.
  SubscribeToOrderCompleted(_orderController, [this] { OverwriteData(); });
}

void PolePlacementSaveDataHandler::PlacePoles(const std::optional<SaveData::PoleList>& records) {
  ElectricPolePool* pool = _pool.get();
  if (!records || !pool) return;
  for (const PlacedPoleData& record : *records) {
    // A station's only mode is the planting mode of its colour.
    const std::vector<InteractionMode>& modes = PoleStats::GetAvailableStationModes(record.PoleType());
    // Guards front(), which is undefined on an empty list; such a record is skipped and the rest
    // are still placed.
    if (modes.empty()) continue;
    ElectricPole* pole = pool->GetPole(modes.front());
    if (pole) pole->SetState(record, pool);
  }
}

void PolePlacementSaveDataHandler::OverwriteData() {
  if (HasRecord()) {
    SavePlacementData();
    SaveStationsData();
  }
  AbstractSaveDataHandler::OverwriteData();
}

void PolePlacementSaveDataHandler::SavePlacementData() {
  ElectricPolePool* pool = _pool.get();
  if (!pool) return;
  SaveData::PoleList records;
  for (ElectricPole* pole : pool->Poles()) {
    if (!pole->object().activeInHierarchy()) continue;
    // A pole still being dragged has no record yet.
    if (std::optional<PlacedPoleData> record = pole->GetPlacedData()) records.push_back(*record);
  }
  // Reached even when no pole is active, so an empty list is stored then, whereas a missing pool
  // returns earlier and stores nothing.
  data().SavePolePlacementData(_mapIndex, std::move(records));
}

void PolePlacementSaveDataHandler::SaveStationsData() {
  if (_electricStations.empty()) return;
  SaveData::FlagList flags;
  // Flags are matched to stations by position, so a gap would shift the later ones: a blocked
  // station, a missing one and a ready one give {false, true, true}.
  flags.reserve(_electricStations.size());
  // A station missing from the manager's list keeps its place with "ready", as set-up treats it.
  for (const auto& station : _electricStations) flags.push_back(station ? station->CanPlacePoles() : true);
  data().SaveStationsData(_mapIndex, std::move(flags));
}

}  // namespace game
