#pragma once
// What the route search knows of a point of the network a new pole can hang from: a station or pole that
// stands in the world, or one the search itself has planned but not yet placed.
#include <cstdint>
#include <span>

#include "engine/core/math.h"
#include "game/common/game_types.h"

namespace engine {
class Transform;
}

namespace solver {

struct NetworkNode {
  engine::Vec3 position{0.0f};  ///< world position of the station or pole (on the ground)
  game::PoleType type = game::PoleType::Yellow;
  float energy = 1.0f;  ///< the pole's level; a station's children start at 1.0 whatever this is
  bool isStation = false;
  bool canFeedOwnKind = true;  ///< false for a pole of a one-of-its-kind kind (red) already feeding one
  std::int32_t id = 0;     ///< network ID of a node that stands in the world; 0 for a planned one
  /// The attachment points of a node that stands in the world (not owned); empty for a planned node,
  /// whose points are those of a pole at `position` turned towards `facing`.
  std::span<engine::Transform* const> targets;
  engine::Vec3 facing{0.0f};
};

}  // namespace solver
