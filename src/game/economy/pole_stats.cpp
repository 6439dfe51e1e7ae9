#include "game/economy/pole_stats.h"

#include <array>

#include "game/common/pole_kinds.h"

namespace game {
namespace {

struct Modes {
  std::vector<InteractionMode> fed;      // out of a placed pole, cheapest first
  std::vector<InteractionMode> station;  // out of a station
};

// Per kind, in table order. Pole types also arrive as numbers from the save file, so a value outside
// the enum must not reach past the table.
const std::array<Modes, kPoleKinds.size()>& ModesByKind() {
  static const std::array<Modes, kPoleKinds.size()> modes = [] {
    std::array<Modes, kPoleKinds.size()> out;
    for (std::size_t i = 0; i < kPoleKinds.size(); ++i) {
      for (const PoleKind& child : kPoleKinds)
        if (Feeds(kPoleKinds[i], child)) out[i].fed.push_back(child.plantMode);
      out[i].station = {kPoleKinds[i].plantMode};
    }
    return out;
  }();
  return modes;
}

const Modes* ModesOf(PoleType type) {
  const PoleKind* kind = FindPoleKind(type);
  return kind ? &ModesByKind()[static_cast<std::size_t>(kind - kPoleKinds.data())] : nullptr;
}

const std::vector<InteractionMode> kNone;

}  // namespace

std::int32_t PoleStats::GetCost(PoleType type) {
  const PoleKind* kind = FindPoleKind(type);
  return kind ? kind->price : 0;
}

const std::vector<InteractionMode>& PoleStats::GetAvailableModes(PoleType type) {
  const Modes* modes = ModesOf(type);
  return modes ? modes->fed : kNone;
}

const std::vector<InteractionMode>& PoleStats::GetAvailableStationModes(PoleType type) {
  const Modes* modes = ModesOf(type);
  return modes ? modes->station : kNone;
}

}  // namespace game
