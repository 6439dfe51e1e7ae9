// The grid walk at its edge cases: rays along cell borders, through cell corners, from far outside
// the filled cells, and at negative coordinates. The default cells are 2 units wide.
#include <limits>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine::physics_test {
namespace {

using GridWalk = PhysicsScene;

struct WalkCase {
  std::string name;
  Vec3 origin;
  Vec3 direction;
  int expected;  // index into the scene's colliders, -1 for none
};

TEST_F(GridWalk, EdgeCasesFindWhatAScanFinds) {
  ASSERT_EQ(physics().cellSize(), 2.0f);
  const std::vector<Collider*> colliders = {
      AddSphere({{2.0f, 0, 6}}, 0.05f),                     // 0: on the border x = 2
      AddBox({{4.0f, 0, 4.0f}}, Vec3(0.1f)),                // 1: on a cell corner
      AddSphere({{-3.0f, 0, -5.0f}}, 0.3f),                 // 2: negative cells
      AddBox({{-2.05f, 0, -9}}, Vec3(0.1f)),                // 3: just left of the border x = -2
      AddCapsule({{9, 0, 9}}, 0.2f, 6.0f, CapsuleAxis::X),  // 4: across three cells
  };
  const float far = 1e4f;
  const std::vector<WalkCase> cases = {
      {"along the border x = 2", {2.0f, 0, 0}, {0, 0, 1}, 0},
      {"along the border from the far side", {2.0f, 0, 40}, {0, 0, -1}, 0},
      {"diagonal through cell corners", {0, 0, 0}, {1, 0, 1}, 1},
      {"diagonal back through the corners", {20, 0, 20}, {-1, 0, -1}, 4},
      {"negative cells", {-3.0f, 0, 10}, {0, 0, -1}, 2},
      {"just left of a negative border", {-2.05f, 0, 10}, {0, 0, -1}, 3},
      {"on the negative border, beside the box", {-2.0f + 1e-4f, 0, 10}, {0, 0, -1}, -1},
      {"from far outside the filled cells", {far, 0, 9}, {-1, 0, 0}, 4},
      {"from far outside, diagonal", {far, 0, far}, {-1, 0, -1}, 4},
      {"vertical into a corner box", {4.0f, 30, 4.0f}, {0, -1, 0}, 1},
      {"passing over everything", {-20, 1, 2}, {1, 0, 0}, -1},
  };
  for (const auto& c : cases) {
    for (bool brute : {false, true}) {
      physics().SetBruteForce(brute);
      auto hit = physics().Raycast(Ray{c.origin, c.direction}, std::numeric_limits<float>::infinity());
      Collider* expected = c.expected < 0 ? nullptr : colliders[c.expected];
      EXPECT_EQ(hit ? hit->collider : nullptr, expected) << c.name << (brute ? " (scan)" : " (grid)");
    }
  }
}

TEST_F(GridWalk, LongRayOverAWideSpreadOfCellsStillFindsItsTarget) {
  // Colliders thousands of cells apart make the walk longer than a scan; the answer stays the same.
  AddSphere({{-5000, 0, 0}}, 0.5f);
  SphereCollider* target = AddSphere({{5000, 0, 0.2f}}, 0.5f);
  AddSphere({{0, 0, 5000}}, 0.5f);
  EXPECT_EQ(HitBy({-4000, 0, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity()), target);
  EXPECT_EQ(HitBy({-4000, 0, 0}, {1, 0, 0}, 8000.0f), nullptr);
}

}  // namespace
}  // namespace engine::physics_test
