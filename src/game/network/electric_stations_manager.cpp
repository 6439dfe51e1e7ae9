/*
 * Gives each station in the scene array an ID computed from its slot, and turns such an ID back
 * into the station by the reverse arithmetic.
 */
#include "game/network/electric_stations_manager.h"

#include "engine/registry/component_registry.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/electric_station.h"

namespace game {

void ElectricStationsManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<ElectricStationsManager>("ElectricStationsManager")
      .Field("_electricStations", &ElectricStationsManager::_electricStations)
      .Field("_pool", &ElectricStationsManager::_pool);
}

void ElectricStationsManager::InitStations(const std::optional<std::vector<bool>>& stationStates) {
  if (_isInit) return;
  // The pools come first: a station's first drag, or a restored pole, takes a pole from them.
  if (_pool) _pool->Init();
  for (std::size_t i = 0; i < _electricStations.size(); ++i) {
    ElectricStation* station = _electricStations[i];
    // An empty slot is skipped but still uses up its index, so later stations keep their IDs.
    if (!station) continue;
    bool flag = stationStates && stationStates->size() > i ? (*stationStates)[i] : true;
    station->Init(_pool, static_cast<std::int32_t>(i) + idFactor, flag);
  }
  _isInit = true;
}

ElectricStation* ElectricStationsManager::GetStationByID(std::int32_t id) const {
  // Widened to 64 bits so that subtracting the negative factor cannot overflow: ID -8 gives index
  // 2, while INT32_MAX simply lands out of range.
  std::int64_t index = static_cast<std::int64_t>(id) - idFactor;
  if (index < 0 || index >= static_cast<std::int64_t>(_electricStations.size())) return nullptr;
  return _electricStations[static_cast<std::size_t>(index)];
}

}  // namespace game
