#pragma once
// The price list of the pole types and the modes a pole or a station of each type can feed, as the
// pole kinds table (game/common/pole_kinds.h) has them.
#include <cstdint>
#include <vector>

#include "game/common/game_types.h"

namespace game {

class PoleStats {
 public:
  PoleStats() = delete;

  /// The price of a pole of `type`, in money units; 0 for a value outside PoleType.
  static std::int32_t GetCost(PoleType type);
  /// The modes in which a new pole may be drawn out of a placed pole of `type`, cheapest first.
  /// The table's own array, alive for the whole run; empty for a value outside PoleType.
  static const std::vector<InteractionMode>& GetAvailableModes(PoleType type);
  /// The modes in which a pole may be drawn out of a station of `type`: its own plant mode alone.
  /// The table's own array, alive for the whole run; empty for a value outside PoleType.
  static const std::vector<InteractionMode>& GetAvailableStationModes(PoleType type);
};

}  // namespace game
