// The grid must answer every query exactly as a scan of all colliders does, on random scenes of
// boxes, spheres and capsules, before and after colliders move or switch off, at several cell sizes.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "physics_fixture.h"

namespace engine::physics_test {
namespace {

// Each query is put to the same colliders twice, once through the grid and once as a full scan,
// and the scan's answer is the reference. The test parameter seeds the random numbers, so a
// failing seed can be run again.
class GridMatchesBruteForce : public PhysicsScene, public ::testing::WithParamInterface<std::uint32_t> {
 protected:
  // Each call advances the shared generator, so adding or reordering a draw changes everything
  // that follows for a seed.
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  // Returns 0 to n - 1; n must be at least 1, because the distribution needs a range that isn't
  // empty.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  Vec3 OnMap(float y0, float y1) { return {Uniform(-50, 50), Uniform(y0, y1), Uniform(-50, 50)}; }
  Vec3 AnyDirection() {
    // Axis-aligned and vertical rays are the grid walk's edge cases, so they come up often.
    switch (Pick(5)) {
      case 0:
        return {0, -1, 0};
      case 1:
        // Each part is -1, 0 or 1, which gives axis-aligned and diagonal rays. One time in nine
        // both are 0, so a ray without a direction is compared too.
        return {static_cast<float>(Pick(3) - 1), 0, static_cast<float>(Pick(3) - 1) + 0.0f};
      default:
        return {Uniform(-1, 1), Uniform(-1, 0.3f), Uniform(-1, 1)};
    }
  }
  LayerMask AnyMask() {
    switch (Pick(3)) {
      case 0:
        return LayerMask::All();
      case 1:
        return Layers({Pick(4)});
      default:
        // Both picks can name the same layer, which leaves a mask of one.
        return Layers({Pick(4), Pick(4)});
    }
  }
  Pose AnyPose() {
    return {OnMap(-1, 3),
            {Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)},
            {Uniform(0.3f, 2), Uniform(0.3f, 2), Uniform(0.3f, 2)}};
  }

  void BuildScene(int count) {
    // The ground and the river stay out of colliders_, so the tests never aim at, move or switch
    // them off, and Small can tell them apart.
    ground_ = AddBox({{0, -0.5f, 0}}, Vec3(100, 1, 100), 0);
    river_ = AddBox({{10, 0, 0}, {0, 30, 0}}, Vec3(4, 1, 60), 1);
    for (int i = 0; i < count; ++i) {
      int layer = Pick(4);
      switch (Pick(3)) {
        case 0:
          colliders_.push_back(
              AddBox(AnyPose(), {Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3)}, layer));
          break;
        case 1:
          colliders_.push_back(AddSphere(AnyPose(), Uniform(0.1f, 1.5f), layer));
          break;
        default:
          colliders_.push_back(AddCapsule(AnyPose(), Uniform(0.1f, 0.8f), Uniform(0.2f, 4),
                                          static_cast<CapsuleAxis>(Pick(3)), layer));
      }
    }
  }

  // Aiming half the queries at the small colliders makes the grid's cells, not the ground, answer.
  Vec3 NearSomeCollider() {
    // Needs a scene built with at least one small collider, since Pick cannot take 0.
    Collider* c = colliders_[Pick(static_cast<int>(colliders_.size()))];
    return c->transform().position() + Vec3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
  }

  bool Small(const Collider* c) const { return c && c != ground_ && c != river_; }

  // Runs a batch of random queries in both modes and compares every answer; returns how many found
  // one of the small colliders, which only the grid's cells hold.
  int CompareQueries(int count) {
    int hits = 0;
    for (int i = 0; i < count; ++i) {
      LayerMask mask = AnyMask();
      switch (Pick(3)) {
        case 0: {
          Vec3 origin = OnMap(-1, 20);
          // An aimed direction is the whole offset to the target, so it is not of unit length.
          Ray ray{origin, Pick(2) ? AnyDirection() : NearSomeCollider() - origin};
          const float limits[] = {std::numeric_limits<float>::infinity(), 5.0f, 50.0f, 500.0f};
          float maxDistance = limits[Pick(4)];
          auto grid = Raycast(false, ray, maxDistance, mask);
          auto brute = Raycast(true, ray, maxDistance, mask);
          ExpectSame(grid, brute, i);
          hits += grid && Small(grid->collider);
          break;
        }
        case 1: {
          Vec3 from = OnMap(0, 4);
          Vec3 to =
              Pick(2) ? from + Vec3(Uniform(-10, 10), Uniform(-2, 2), Uniform(-10, 10)) : NearSomeCollider();
          // Nothing but the mode changes between the two calls, so a difference must come from how
          // the colliders are searched.
          physics().SetBruteForce(false);
          auto grid = physics().Linecast(from, to, mask);
          physics().SetBruteForce(true);
          auto brute = physics().Linecast(from, to, mask);
          ExpectSame(grid, brute, i);
          hits += grid && Small(grid->collider);
          break;
        }
        default: {
          Vec3 center = Pick(2) ? OnMap(-1, 4) : NearSomeCollider();
          float radius = Uniform(0, 3);
          physics().SetBruteForce(false);
          auto grid = physics().OverlapSphere(center, radius, mask);
          physics().SetBruteForce(true);
          auto brute = physics().OverlapSphere(center, radius, mask);
          // The lists are compared element by element, so both modes must also return the
          // colliders in the same order.
          EXPECT_EQ(grid, brute) << "overlap " << i;
          hits += std::any_of(grid.begin(), grid.end(), [this](Collider* c) { return Small(c); });
        }
      }
    }
    // Leaves the grid switched on for whatever the test does next.
    physics().SetBruteForce(false);
    return hits;
  }

  std::optional<RaycastHit> Raycast(bool brute, const Ray& ray, float maxDistance, LayerMask mask) {
    physics().SetBruteForce(brute);
    return physics().Raycast(ray, maxDistance, mask);
  }

  static void ExpectSame(const std::optional<RaycastHit>& grid, const std::optional<RaycastHit>& brute,
                         int i) {
    // A failed ASSERT returns from this helper only, and needs it to return void; the batch goes
    // on with its next query.
    ASSERT_EQ(grid.has_value(), brute.has_value()) << "query " << i;
    if (!grid) return;
    EXPECT_EQ(grid->collider, brute->collider) << "query " << i;
    // Equality is exact on purpose: both modes must arrive at the same floats, and choose the same
    // collider when two are equally near.
    EXPECT_EQ(grid->distance, brute->distance) << "query " << i;
    EXPECT_EQ(grid->point, brute->point) << "query " << i;
    EXPECT_EQ(grid->normal, brute->normal) << "query " << i;
  }

  std::mt19937 rng_{GetParam()};
  std::vector<Collider*> colliders_;
  Collider* ground_ = nullptr;
  Collider* river_ = nullptr;
};

TEST_P(GridMatchesBruteForce, OnARandomScene) {
  BuildScene(300);
  int hits = CompareQueries(1500);
  // Enough of the queries must find something for the comparison to mean anything.
  EXPECT_GT(hits, 350);
}

TEST_P(GridMatchesBruteForce, AfterCollidersMoveAndSwitchOff) {
  BuildScene(300);
  // These queries run against the original places, so the moves below have to update a grid
  // already in use.
  CompareQueries(200);
  for (int i = 0; i < 80; ++i) {
    Collider* c = colliders_[Pick(static_cast<int>(colliders_.size()))];
    Pose p = AnyPose();
    // Only position and rotation are taken from the new pose; the collider keeps its scale.
    c->object().transform().SetPosition(p.position);
    c->object().transform().SetRotation(QuatFromEulerDegrees(p.euler));
  }
  // A collider can be picked more than once, so at most 40 are switched off.
  for (int i = 0; i < 40; ++i) colliders_[Pick(static_cast<int>(colliders_.size()))]->SetEnabled(false);
  EXPECT_GT(CompareQueries(800), 180);
}

TEST_P(GridMatchesBruteForce, AtOtherCellSizes) {
  BuildScene(300);
  for (float cell : {0.5f, 1.0f, 4.0f, 9.0f}) {
    // The size changes while the scene is already filled, so colliders must be found again under
    // the new cells: 100 units of map is 200 cells across at 0.5 but about 11 at 9.
    physics().SetCellSize(cell);
    EXPECT_EQ(physics().cellSize(), cell);
    EXPECT_GT(CompareQueries(400), 80) << "cell size " << cell;
  }
}

// Each of the three tests runs once per seed, twelve runs in all.
INSTANTIATE_TEST_SUITE_P(Seeds, GridMatchesBruteForce, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace engine::physics_test
