/*
 * Answers price and mode questions about pole types from constant tables that are built on the
 * first call and shared by all later ones. A type without an entry yields a price of 0 or an empty
 * list, not an error.
 */
#include "game/economy/pole_stats.h"

#include <map>

namespace game {
namespace {

struct Tables {
  std::map<PoleType, std::int32_t> _costByType;
  std::map<PoleType, std::vector<InteractionMode>> _availableModes;
  std::map<PoleType, std::vector<InteractionMode>> _availableStationModes;
};

const Tables& GetTables() {
  using M = InteractionMode;
  // The values follow the member order of Tables. Both mode tables have the same type, so swapping
  // them would still compile, and a blue station would then offer yellow as well as blue.
  static const Tables tables{
      {{PoleType::Yellow, 100}, {PoleType::Blue, 150}, {PoleType::Red, 300}},
      {{PoleType::Yellow, {M::YellowPolePlant}},
       {PoleType::Blue, {M::YellowPolePlant, M::BluePolePlant}},
       {PoleType::Red, {M::YellowPolePlant, M::BluePolePlant, M::RedPolePlant}}},
      {{PoleType::Yellow, {M::YellowPolePlant}},
       {PoleType::Blue, {M::BluePolePlant}},
       {PoleType::Red, {M::RedPolePlant}}},
  };
  return tables;
}

// Pole types also arrive as numbers from the save file, so a value outside the enum must not reach
// past the tables.
const std::vector<InteractionMode>& Lookup(const std::map<PoleType, std::vector<InteractionMode>>& table,
                                           PoleType type) {
  // Static because a reference to it is returned; an ordinary local would be gone before the
  // caller could read it.
  static const std::vector<InteractionMode> none;
  auto it = table.find(type);
  return it == table.end() ? none : it->second;
}

}  // namespace

std::int32_t PoleStats::GetCost(PoleType type) {
  const auto& costs = GetTables()._costByType;
  auto it = costs.find(type);
  return it == costs.end() ? 0 : it->second;
}

const std::vector<InteractionMode>& PoleStats::GetAvailableModes(PoleType type) {
  return Lookup(GetTables()._availableModes, type);
}

const std::vector<InteractionMode>& PoleStats::GetAvailableStationModes(PoleType type) {
  return Lookup(GetTables()._availableStationModes, type);
}

}  // namespace game
