#pragma once
// The order of the maps, read from the content's scene list: maps are the scenes after the start scene,
// each followed by the next, and the last by the scene the list loops from. Nothing else in the game
// knows how many maps there are.
#include "engine/world.h"

namespace game {

struct MapSequence {
  int lastMap = 0;    ///< the last scene index of the list
  int loopStart = 1;  ///< where play goes on after the last map

  static MapSequence Of(engine::World& world) {
    return {world.scenes().sceneCount() - 1, world.config().loopStart};
  }
  /// Finishing `map` ends a lap: the maps of the loop start afresh.
  bool EndsLap(int map) const { return map == lastMap; }
  /// The map that follows `map`.
  int Next(int map) const { return EndsLap(map) ? loopStart : map + 1; }
};

}  // namespace game
