#pragma once
// Evenly spread random points in a rectangle, no two closer than a radius: the tree layout of the
// authoring tool. Nothing in the running game calls it.
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Random;
}

namespace game {

class PoissonDiscSampling {
 public:
  /// Points in the rectangle's own frame (origin at a corner, X along the width, Y along the height),
  /// in order of acceptance. `attemptCount` candidates are tried around a spawn point before it is
  /// dropped. A radius that is not positive gives no points.
  static std::vector<engine::Vec2> GeneratePoints(float radius, engine::Vec2 sampleRegionSize,
                                                  int attemptCount, engine::Random& random);

 private:
  struct Grid {
    int columns = 0;
    int rows = 0;
    std::vector<int> cells;  // 0: empty; k: the k-th output point (1-based)
    int& At(int x, int y) { return cells[static_cast<std::size_t>(y) * columns + x]; }
  };
  static bool IsValid(engine::Vec2 candidate, engine::Vec2 sampleRegionSize, float cellSize, float radius,
                      const std::vector<engine::Vec2>& points, Grid& grid);
};

}  // namespace game
