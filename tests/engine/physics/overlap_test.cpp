// Sphere overlaps: which shapes a sphere touches, and the order the results come in.
#include <functional>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine::physics_test {
namespace {

using OverlapTest = PhysicsScene;

// One row of the table test. make places the shape in the fixture's scene and hands the collider
// back as a base pointer, so one loop can look for boxes, spheres and capsules alike; overlaps
// says whether the query must return that collider or nothing.
struct OverlapCase {
  std::string name;
  std::function<Collider*(OverlapTest&)> make;
  Vec3 center;
  float radius;
  bool overlaps;
};

TEST_F(OverlapTest, SphereTouchesEachShapeExactly) {
  const float edge = std::sqrt(2.0f);  // half diagonal of a 2 x 2 square
  // Radii lie just either side of the true gap. A capsule's height includes its caps: height 4 and
  // radius 0.5 leave an inner segment from -1.5 to 1.5. A sphere at (0.8, 1.4) is still beside
  // that segment, so the gap is 0.8 - 0.5 = 0.3, between the tried radii 0.29 and 0.31.
  const std::vector<OverlapCase> cases = {
      {"inside a box", [](OverlapTest& t) { return t.AddBox({}, Vec3(2)); }, {0.2f, 0, 0}, 0.1f, true},
      {"near a box face", [](OverlapTest& t) { return t.AddBox({}, Vec3(2)); }, {1.4f, 0, 0}, 0.41f, true},
      {"off a box face", [](OverlapTest& t) { return t.AddBox({}, Vec3(2)); }, {1.4f, 0, 0}, 0.39f, false},
      // Off the corner the gap is the diagonal distance, not the distance along an axis.
      {"off a box corner",
       [](OverlapTest& t) { return t.AddBox({}, Vec3(2)); },
       {1.3f, 1.3f, 0},
       0.4f,
       false},
      {"at a box corner", [](OverlapTest& t) { return t.AddBox({}, Vec3(2)); }, {1.3f, 1.3f, 0}, 0.43f, true},
      {"turned box, beside its corner",
       [](OverlapTest& t) {
         // The turn puts a corner on the X axis at sqrt(2), about 1.414. The sphere's centre is
         // 0.3 beyond it, so radius 0.29 falls short.
         return t.AddBox({{}, {0, 45, 0}}, Vec3(2));
       },
       {edge + 0.3f, 0, 0},
       0.29f,
       false},
      {"turned box, at its corner",
       [](OverlapTest& t) {
         return t.AddBox({{}, {0, 45, 0}}, Vec3(2));
       },
       {edge + 0.3f, 0, 0},
       0.31f,
       true},
      {"scaled box",
       [](OverlapTest& t) {
         // Scale 6 stretches the unit box to a half depth of 3, leaving 0.2 to the centre at 3.2.
         return t.AddBox({{}, {}, {1, 1, 6}}, Vec3(1));
       },
       {0, 0, 3.2f},
       0.25f,
       true},
      {"sphere reach",
       [](OverlapTest& t) {
         // The centres are 1.5 apart: radii 1 + 0.51 reach each other, while 1 + 0.49 in the next
         // case do not.
         return t.AddSphere({{5, 0, 0}}, 1.0f);
       },
       {3.5f, 0, 0},
       0.51f,
       true},
      {"sphere gap",
       [](OverlapTest& t) {
         return t.AddSphere({{5, 0, 0}}, 1.0f);
       },
       {3.5f, 0, 0},
       0.49f,
       false},
      {"capsule side",
       [](OverlapTest& t) { return t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::Y); },
       {0.8f, 1.4f, 0},
       0.31f,
       true},
      {"capsule side gap",
       [](OverlapTest& t) { return t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::Y); },
       {0.8f, 1.4f, 0},
       0.29f,
       false},
      // Beyond the segment's end the distance is to the end point: (0.6, 0.8) from (0, 1.5) is 1.0.
      {"capsule end",
       [](OverlapTest& t) { return t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::Y); },
       {0.6f, 2.3f, 0},
       0.51f,
       true},
      {"capsule end gap",
       [](OverlapTest& t) { return t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::Y); },
       {0.6f, 2.3f, 0},
       0.49f,
       false},
      {"capsule along Z",
       [](OverlapTest& t) { return t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::Z); },
       {0, 0, 2.2f},
       0.21f,
       true},
      {"zero radius inside", [](OverlapTest& t) { return t.AddSphere({}, 1.0f); }, {0.5f, 0, 0}, 0.0f, true},
  };
  for (const auto& c : cases) {
    Collider* target = c.make(*this);
    std::vector<Collider*> found = physics().OverlapSphere(c.center, c.radius);
    // Comparing whole lists also catches a collider reported twice or one left active by an
    // earlier case.
    EXPECT_EQ(found, c.overlaps ? std::vector<Collider*>{target} : std::vector<Collider*>{}) << c.name;
    // Most shapes stand at the origin, so each must be switched off before the next case is
    // queried.
    target->object().SetActive(false);
  }
}

TEST_F(OverlapTest, ResultsComeInRegistrationOrder) {
  // Laid out so that grid cells and positions disagree with the registration order.
  BoxCollider* first = AddBox({{3, 0, 3}}, Vec3(1));
  SphereCollider* second = AddSphere({{-3, 0, -3}}, 0.5f);
  CapsuleCollider* third = AddCapsule({{0, 0, 0}}, 0.5f, 2.0f, CapsuleAxis::Y);
  // The slab's top is at y = -0.5, well within the radius of 5, although its centre-to-edge size
  // dwarfs the other shapes.
  BoxCollider* ground = AddBox({{0, -1, 0}}, Vec3(300, 1, 300));
  const std::vector<Collider*> all = {first, second, third, ground};
  EXPECT_EQ(physics().OverlapSphere({}, 5.0f), all);
  // The same query in the other mode must give the same list in the same order, so callers can't
  // tell the modes apart.
  physics().SetBruteForce(true);
  EXPECT_EQ(physics().OverlapSphere({}, 5.0f), all);
  physics().SetBruteForce(false);

  // Switching off and on keeps a collider's place; a destroyed one gives up its place.
  first->object().SetActive(false);
  EXPECT_EQ(physics().OverlapSphere({}, 5.0f), (std::vector<Collider*>{second, third, ground}));
  first->object().SetActive(true);
  EXPECT_EQ(physics().OverlapSphere({}, 5.0f), all);
  // From here on second must not be used. The new sphere takes the same spot in space, yet it is
  // listed last, behind the ground.
  world().DestroyNow(second->object());
  SphereCollider* later = AddSphere({{-3, 0, -3}}, 0.5f);
  EXPECT_EQ(physics().OverlapSphere({}, 5.0f), (std::vector<Collider*>{first, third, ground, later}));
}

TEST_F(OverlapTest, BadSpheresFindNothing) {
  // A collider at the queried centre makes sure that an empty answer comes from the bad input and
  // not from an empty scene.
  AddSphere({}, 1.0f);
  EXPECT_TRUE(physics().OverlapSphere({}, -1.0f).empty());
  EXPECT_TRUE(physics().OverlapSphere({}, std::numeric_limits<float>::quiet_NaN()).empty());
  EXPECT_TRUE(physics().OverlapSphere({}, std::numeric_limits<float>::infinity()).empty());
  EXPECT_TRUE(physics().OverlapSphere({std::numeric_limits<float>::infinity(), 0, 0}, 1.0f).empty());
  // A huge radius is still valid as long as it is finite.
  EXPECT_EQ(physics().OverlapSphere({}, 1e9f).size(), 1u);
}

}  // namespace
}  // namespace engine::physics_test
