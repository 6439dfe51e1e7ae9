#pragma once
// Why the game refuses what the player tries with a station or a pole: the reasons, their words on the
// screen and in the trace, and the test that says what keeps a dragged pole from standing where it is.
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace game {

class ElectricPole;

enum class RefusalReason {
  kNone = 0,       ///< nothing refused (a drag whose pole can stand again)
  kOutOfReach,     ///< the finger is beyond the reach of the feeding pole or station
  kEnergySpent,    ///< the pressed pole is the last of its chain
  kWater,          ///< the pole would stand in water
  kRock,           ///< a rock (or another fixed obstacle) stands on the spot
  kTree,           ///< an uncut tree stands on the spot or first in a wire's way
  kOtherColour,    ///< a house that takes another colour stands on the spot
  kPoweredHouse,   ///< a house that already has power stands on the spot
  kTooClose,       ///< another pole or a station stands on the spot
  kRedFeedsRed,    ///< the pressed red pole already feeds a red pole
  kNoMoney,        ///< too little money for the pole
  kStationUsed,    ///< the pressed station has already started its line
  kWrongColour,    ///< the pressed station or pole cannot feed the current mode's colour
};

/// When the reason was found: during a drag (raised when the drag's reason changes, kNone included), at a
/// release that put the pole back, or at a press that started nothing.
enum class RefusalPhase { kDrag = 0, kRelease = 1, kPress = 2 };

struct RefusalNotice {
  RefusalReason reason = RefusalReason::kNone;
  RefusalPhase phase = RefusalPhase::kPress;
  engine::Vec3 at{0.0f};  ///< world position of the pole or station concerned
};

class MoveRefusal {
 public:
  /// Process-wide: the reason of a refusal, as it happens, for the caption and the trace.
  static inline engine::Event<RefusalNotice> Explained{"MoveRefusal.Explained"};

  /// The reason's name in the trace ("out_of_reach", "water", ...).
  static const char* Code(RefusalReason reason);
  /// The reason in the player's words, one short line; empty for kNone.
  static const char* Text(RefusalReason reason);
  /// What keeps `pole` from standing where it is, by the placement test's own rules (the first blocker
  /// found), or none when it may stand there.
  static std::optional<RefusalReason> WhyCannotStand(const ElectricPole& pole);
};

/// Trace form: reason, phase and position.
nlohmann::json TraceValue(const RefusalNotice& notice);

}  // namespace game
