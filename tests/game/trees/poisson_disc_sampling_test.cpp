/*
 * Checks what GeneratePoints promises its callers: input with no attempts, no room or no positive
 * radius gives an empty result, points keep their spacing and stay inside the field, and equal
 * seeds give equal layouts. Each test seeds its own Random with fixed numbers, so a failure
 * repeats on the next run.
 */
#include "game/trees/poisson_disc_sampling.h"

#include <gtest/gtest.h>

#include "engine/platform/random.h"

namespace game {
namespace {

TEST(PoissonDiscSampling, EmptyCases) {
  struct Case {
    float radius;
    engine::Vec2 size;
    int attempts;
  } cases[] = {
      {1.0f, {30, 30}, 0},    // no attempts
      {1.0f, {30, 30}, -3},   // negative attempts
      {0.5f, {1, 30}, 30},    // no room inside the far margin
      {0.5f, {30, 0.5f}, 30},
      {0.0f, {30, 30}, 30},   // a zero radius would need an endless grid
      {-1.0f, {30, 30}, 30},
  };
  for (const auto& c : cases) {
    engine::Random random(7);
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(c.radius, c.size, c.attempts, random).empty())
        << c.radius << " " << c.size.x << "x" << c.size.y << " " << c.attempts;
  }
}

TEST(PoissonDiscSampling, PointsKeepTheirSpacingAndMargins) {
  for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
    engine::Random random(seed);
    const float radius = 2.5f;
    const engine::Vec2 size(60, 40);
    auto points = PoissonDiscSampling::GeneratePoints(radius, size, 30, random);
    ASSERT_GT(points.size(), 100u) << "seed " << seed;  // a 60x40 field holds a few hundred at 2.5 apart
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_GT(points[i].x, 0.0f);
      // The far margin is one unit, whatever the radius: in the 60x40 field x stays below 59 and y
      // below 39.
      EXPECT_LT(points[i].x, size.x - 1.0f);
      EXPECT_GT(points[i].y, 0.0f);
      EXPECT_LT(points[i].y, size.y - 1.0f);
      for (std::size_t j = i + 1; j < points.size(); ++j)
        ASSERT_GE(glm::distance(points[i], points[j]), radius * 0.99999f) << i << " " << j;
    }
    // The first point lies in a ring around the field's centre, here 2.5 to 5 units from (30, 20).
    // The factors allow for float rounding.
    float first = glm::distance(points[0], size * 0.5f);
    EXPECT_GE(first, radius * 0.99999f);
    EXPECT_LE(first, 2.0f * radius * 1.00001f);
  }
}

TEST(PoissonDiscSampling, TheSameSeedGivesTheSamePoints) {
  // Two generators, because a shared one would have moved on after the first call.
  engine::Random a(5), b(5);
  EXPECT_EQ(PoissonDiscSampling::GeneratePoints(1.5f, {20, 20}, 30, a),
            PoissonDiscSampling::GeneratePoints(1.5f, {20, 20}, 30, b));
}

}  // namespace
}  // namespace game
