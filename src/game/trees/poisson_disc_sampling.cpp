/*
 * Grows a set of points outward from the middle of the rectangle. Each round picks a random spawn
 * point and throws candidates around it; IsValid checks a candidate against its neighbours in a
 * grid, and an accepted one becomes both output and a new spawn point. The work ends when no spawn
 * point has room left.
 */
#include "game/trees/poisson_disc_sampling.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/random.h"

namespace game {

std::vector<engine::Vec2> PoissonDiscSampling::GeneratePoints(float radius, engine::Vec2 sampleRegionSize,
                                                              int attemptCount, engine::Random& random) {
  std::vector<engine::Vec2> points;
  // A radius of zero would make cells of size zero and a grid without end.
  if (!(radius > 0.0f) || !(sampleRegionSize.x > 0.0f) || !(sampleRegionSize.y > 0.0f)) return points;
  // The cell's diagonal equals the radius, so two valid points cannot share a cell and one index
  // per cell is enough. A radius of 2 gives cells of about 1.41, and a width of 10 then gives 8
  // columns.
  const float cellSize = radius / 1.4142135f;
  Grid grid;
  grid.columns = static_cast<int>(std::ceil(sampleRegionSize.x / cellSize));
  grid.rows = static_cast<int>(std::ceil(sampleRegionSize.y / cellSize));
  grid.cells.assign(static_cast<std::size_t>(grid.columns) * grid.rows, 0);

  // The centre only seeds the growth and is not an output point itself.
  std::vector<engine::Vec2> spawnPoints{sampleRegionSize * 0.5f};
  while (!spawnPoints.empty()) {
    int s = random.Range(0, static_cast<int>(spawnPoints.size()));
    engine::Vec2 centre = spawnPoints[s];
    bool accepted = false;
    for (int i = 0; i < attemptCount; ++i) {
      float angle = random.Value() * 3.14159265f * 2.0f;
      // Anything nearer than the radius would be too close to the spawn point.
      float distance = random.Range(radius, 2.0f * radius);
      engine::Vec2 candidate = centre + engine::Vec2(engine::Sin(angle), engine::Cos(angle)) * distance;
      if (IsValid(candidate, sampleRegionSize, cellSize, radius, points, grid)) {
        points.push_back(candidate);
        spawnPoints.push_back(candidate);
        // Written after the push, so the first point stores 1 and 0 still means empty.
        grid.At(static_cast<int>(candidate.x / cellSize), static_cast<int>(candidate.y / cellSize)) =
            static_cast<int>(points.size());
        accepted = true;
        break;
      }
    }
    if (!accepted) spawnPoints.erase(spawnPoints.begin() + s);
  }
  return points;
}

bool PoissonDiscSampling::IsValid(engine::Vec2 candidate, engine::Vec2 sampleRegionSize, float cellSize,
                                  float radius, const std::vector<engine::Vec2>& points, Grid& grid) {
  if (!(candidate.x > 0.0f && candidate.x < sampleRegionSize.x - 1.0f && candidate.y > 0.0f &&
        candidate.y < sampleRegionSize.y - 1.0f))
    return false;
  int cx = static_cast<int>(candidate.x / cellSize);
  int cy = static_cast<int>(candidate.y / cellSize);
  // Two cells each way suffice: a point three columns off is more than 1.41 radii away.
  for (int x = std::max(0, cx - 2); x <= std::min(cx + 2, grid.columns - 1); ++x) {
    for (int y = std::max(0, cy - 2); y <= std::min(cy + 2, grid.rows - 1); ++y) {
      int k = grid.At(x, y);
      if (k == 0) continue;
      engine::Vec2 d = candidate - points[k - 1];
      if (glm::dot(d, d) < radius * radius) return false;
    }
  }
  return true;
}

}  // namespace game
