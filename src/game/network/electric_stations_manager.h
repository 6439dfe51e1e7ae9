#pragma once
// The map's stations: their IDs (-10, -9, ... in array order), their saved ready flags at map start, and
// the look-up of a station by ID for the pole registry.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class ElectricPolePool;
class ElectricStation;

class ElectricStationsManager : public engine::Component {
 public:
  /// ID of the first station of the array; a map holds at most 10 stations so that every ID is negative.
  static constexpr std::int32_t idFactor = -10;

  /// The map's stations in array order (set in the scene, not owned).
  const std::vector<ElectricStation*>& Stations() const { return _electricStations; }
  /// The map's pole pools (set in the scene, not owned).
  ElectricPolePool* Pool() const { return _pool; }
  bool IsInit() const { return _isInit; }

  /// Sets up the pools, then each station with ID index + idFactor and flag `stationStates[index]`
  /// (true where there is no flag, or no list); once per map.
  void InitStations(const std::optional<std::vector<bool>>& stationStates = std::nullopt);
  /// The station at index id - idFactor; null when there is none.
  ElectricStation* GetStationByID(std::int32_t id) const;

  /// Registers "ElectricStationsManager" and its scene fields.
  static void Register(engine::ComponentRegistry& registry);

 private:
  std::vector<ElectricStation*> _electricStations;
  ElectricPolePool* _pool = nullptr;
  bool _isInit = false;
};

}  // namespace game
