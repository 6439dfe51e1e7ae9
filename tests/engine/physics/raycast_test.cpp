// Rays and line casts against each collider shape: distances, points, normals, misses and limits.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine::physics_test {
namespace {

// Absolute tolerance in world units, used for distances and for each component of points and
// normals.
constexpr float kEps = 1e-4f;
// About 0.7071, the size of each component of a unit normal that points midway between two axes.
const float kHalfRoot2 = std::sqrt(0.5f);

// Checks each component by itself and goes on after a failure, so one run shows every wrong
// component.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
  EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

using RaycastTest = PhysicsScene;

// One ray that must hit. The expected point is not stored, since the loop derives it from origin,
// direction and distance; distance is in world units.
struct HitCase {
  std::string name;
  std::function<Collider*(RaycastTest&)> make;
  Vec3 origin;
  Vec3 direction;
  float distance;
  Vec3 normal;
};

TEST_F(RaycastTest, RaysMeetEachShapeAtItsSurface) {
  // Capsule height counts from tip to tip: height 4 puts the tips at 2 and -2, so a ray from 10
  // meets one after 8. A height below the diameter can't shrink the shape further than a sphere:
  // with radius 0.5 and height 0.5 the surface is still at y = 0.5, hence 9.5.
  const std::vector<HitCase> cases = {
      {"box face",
       [](RaycastTest& t) { return t.AddBox({}, Vec3(2)); },
       {-5, 0, 0},
       {1, 0, 0},
       4.0f,
       {-1, 0, 0}},
      {"box from above",
       [](RaycastTest& t) {
         // Centre -1 and half height 1 put the top face at y = 0, so the ray travels 10.
         return t.AddBox({{0, -1, 0}}, Vec3(4, 2, 4));
       },
       {1, 10, 1},
       {0, -1, 0},
       10.0f,
       {0, 1, 0}},
      // Turned by 45 degrees about Y the square is the diamond |x| + |z| <= sqrt(2).
      {"turned box",
       [](RaycastTest& t) {
         // At z = 0.2 the diamond begins at x = -(1.4142 - 0.2) = -1.2142, which a ray from -5
         // reaches after about 3.7858. The normal is that of the slanted face, not of an axis.
         return t.AddBox({{}, {0, 45, 0}}, Vec3(2));
       },
       {-5, 0, 0.2f},
       {1, 0, 0},
       5.0f - (std::sqrt(2.0f) - 0.2f),
       {-kHalfRoot2, 0, kHalfRoot2}},
      {"scaled box",
       [](RaycastTest& t) {
         // Scale 4 makes the half width 2, so the ray from -5 enters at -2.
         return t.AddBox({{}, {}, {4, 1, 1}}, Vec3(1));
       },
       {-5, 0, 0},
       {1, 0, 0},
       3.0f,
       {-1, 0, 0}},
      {"box centre offset",
       [](RaycastTest& t) {
         // Scaling makes the box 2 wide and the offset moves its centre to x = 1. It spans 0 to 2,
         // and the ray from -5 enters at 0.
         auto* b = t.AddBox({{}, {}, {2, 1, 1}}, Vec3(1));
         b->SetCenter({0.5f, 0, 0});  // one local unit is two world units along X
         return b;
       },
       {-5, 0, 0},
       {1, 0, 0},
       5.0f,
       {-1, 0, 0}},
      {"sphere",
       [](RaycastTest& t) {
         return t.AddSphere({{0, 0, 10}}, 1.0f);
       },
       {0, 0, 0},
       {0, 0, 1},
       9.0f,
       {0, 0, -1}},
      {"sphere takes the largest scale",
       [](RaycastTest& t) {
         // The radius becomes 0.5 * 3 = 1.5 in all directions, even along Z where the scale is 1:
         // 10 - 1.5 = 8.5.
         return t.AddSphere({{0, 0, 10}, {}, {1, 3, 1}}, 0.5f);
       },
       {0, 0, 0},
       {0, 0, 1},
       8.5f,
       {0, 0, -1}},
      {"capsule Y side",
       [](RaycastTest& t) { return t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::Y); },
       {-5, 1.2f, 0},
       {1, 0, 0},
       4.5f,
       {-1, 0, 0}},
      {"capsule Y tip",
       [](RaycastTest& t) { return t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::Y); },
       {0, 10, 0},
       {0, -1, 0},
       8.0f,
       {0, 1, 0}},
      // The upper end sphere sits at y = 1.5; 0.3 off the axis its surface is at 1.5 + 0.4.
      {"capsule Y cap off axis",
       [](RaycastTest& t) { return t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::Y); },
       {0.3f, 10, 0},
       {0, -1, 0},
       8.1f,
       {0.6f, 0.8f, 0}},
      {"capsule X side",
       [](RaycastTest& t) { return t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::X); },
       {1.2f, 10, 0},
       {0, -1, 0},
       9.5f,
       {0, 1, 0}},
      {"capsule X tip",
       [](RaycastTest& t) { return t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::X); },
       {-10, 0, 0},
       {1, 0, 0},
       8.0f,
       {-1, 0, 0}},
      {"capsule Z tip",
       [](RaycastTest& t) { return t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::Z); },
       {0, 0, -10},
       {0, 0, 1},
       8.0f,
       {0, 0, -1}},
      {"capsule turned onto X",
       [](RaycastTest& t) {
         // The quarter turn about Z lays the Y capsule along X, so the numbers match the "capsule
         // X side" case.
         return t.AddCapsule({{}, {0, 0, 90}}, 0.5f, 4.0f, CapsuleAxis::Y);
       },
       {1.2f, 10, 0},
       {0, -1, 0},
       9.5f,
       {0, 1, 0}},
      {"capsule scaled along its axis",
       [](RaycastTest& t) {
         // The height grows to 4 * 2 = 8, which lifts the tip to y = 4.
         return t.AddCapsule({{}, {}, {1, 2, 1}}, 0.5f, 4.0f, CapsuleAxis::Y);
       },
       {0, 10, 0},
       {0, -1, 0},
       6.0f,
       {0, 1, 0}},
      {"capsule shorter than its diameter",
       [](RaycastTest& t) { return t.AddCapsule({}, 0.5f, 0.5f, CapsuleAxis::Y); },
       {0, 10, 0},
       {0, -1, 0},
       9.5f,
       {0, 1, 0}},
  };
  for (const auto& c : cases) {
    Collider* target = c.make(*this);
    auto hit = physics().Raycast(Ray{c.origin, c.direction}, 100.0f);
    // An assertion that ends the test is needed here, because the lines below dereference the
    // result.
    ASSERT_TRUE(hit.has_value()) << c.name;
    EXPECT_EQ(hit->collider, target) << c.name;
    EXPECT_NEAR(hit->distance, c.distance, kEps) << c.name;
    ExpectNear(hit->point, c.origin + glm::normalize(c.direction) * c.distance, c.name + " point");
    ExpectNear(hit->normal, c.normal, c.name + " normal");
    // The shapes share places, so one left active could be hit in the next case.
    target->object().SetActive(false);
  }
}

struct MissCase {
  std::string name;
  std::function<void(RaycastTest&)> make;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
};

TEST_F(RaycastTest, RaysBesideBehindOrShortOfAShapeMissIt) {
  // The limits are tight on purpose: 3.99 stops just short of a face at 4. Past the capsule's end,
  // the ray is 0.45 above the end centre at 1.5 and 0.3 to the side, a distance of about 0.54,
  // more than the radius 0.5. A flat-ended cylinder of the same size would be hit there.
  const std::vector<MissCase> cases = {
      {"beside a box", [](RaycastTest& t) { t.AddBox({}, Vec3(2)); }, {-5, 1.01f, 0}, {1, 0, 0}, 100.0f},
      {"away from a box", [](RaycastTest& t) { t.AddBox({}, Vec3(2)); }, {-5, 0, 0}, {-1, 0, 0}, 100.0f},
      {"short of a box", [](RaycastTest& t) { t.AddBox({}, Vec3(2)); }, {-5, 0, 0}, {1, 0, 0}, 3.99f},
      {"past the corner of a turned box",
       [](RaycastTest& t) {
         // The turned corner reaches z = 1.414, so a ray at 1.45 passes it.
         t.AddBox({{}, {0, 45, 0}}, Vec3(2));
       },
       {-5, 0, 1.45f},
       {1, 0, 0},
       100.0f},
      {"beside a sphere",
       [](RaycastTest& t) {
         t.AddSphere({{0, 0, 10}}, 1.0f);
       },
       {1.01f, 0, 0},
       {0, 0, 1},
       100.0f},
      {"short of a sphere",
       [](RaycastTest& t) {
         t.AddSphere({{0, 0, 10}}, 1.0f);
       },
       {},
       {0, 0, 1},
       8.9f},
      {"past a capsule's rounded end",
       [](RaycastTest& t) { t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::Y); },
       {-5, 1.95f, 0.3f},
       {1, 0, 0},
       100.0f},
      {"beside a capsule",
       [](RaycastTest& t) { t.AddCapsule({}, 0.5f, 4.0f, CapsuleAxis::X); },
       {0, 10, 0.51f},
       {0, -1, 0},
       100.0f},
  };
  for (const auto& c : cases) {
    c.make(*this);
    EXPECT_FALSE(physics().Raycast(Ray{c.origin, c.direction}, c.maxDistance).has_value()) << c.name;
    // make returns nothing in this table, so the colliders to switch off are looked up through
    // their common base type.
    for (Collider* col : world().FindObjectsOfType<Collider>()) col->object().SetActive(false);
  }
}

TEST_F(RaycastTest, RayStartingInsideHitsAtDistanceZero) {
  // The shapes stand 10 apart along X and the rays run along Z, so each ray can meet one shape
  // only.
  std::vector<Collider*> shapes = {AddBox({}, Vec3(2)), AddSphere({{10, 0, 0}}, 1.0f),
                                   AddCapsule({{20, 0, 0}}, 0.5f, 4.0f, CapsuleAxis::Y)};
  // The last start lies in the capsule's rounded cap: 0.2 above the end centre at 1.5 and 0.1
  // aside, about 0.22 away.
  const std::vector<Vec3> starts = {{0.5f, 0.5f, 0}, {10.3f, 0, 0}, {20, 1.7f, 0.1f}};
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    auto hit = physics().Raycast(Ray{starts[i], {0, 0, 1}}, 50.0f);
    ASSERT_TRUE(hit.has_value()) << i;
    EXPECT_EQ(hit->collider, shapes[i]);
    // Exact comparison is meant: the hit is the start itself. The normal is the reversed ray
    // direction, as no surface was crossed.
    EXPECT_EQ(hit->distance, 0.0f);
    EXPECT_EQ(hit->point, starts[i]);
    EXPECT_EQ(hit->normal, Vec3(0, 0, -1));
  }
}

TEST_F(RaycastTest, NearestHitWinsAndTiesGoToTheFirstRegistered) {
  // The farther box is registered first, so registration order alone would give the wrong answer
  // in the first check.
  BoxCollider* far = AddBox({{0, 0, 20}}, Vec3(2));
  BoxCollider* near = AddBox({{0, 0, 10}}, Vec3(2));
  EXPECT_EQ(HitBy({}, {0, 0, 1}), near);
  EXPECT_EQ(HitBy({0, 0, 30}, {0, 0, -1}), far);

  // An exact copy in the same place gives an equal distance, which leaves the order of
  // registration to decide.
  BoxCollider* twin = AddBox({{0, 0, 10}}, Vec3(2));
  EXPECT_EQ(HitBy({}, {0, 0, 1}), near);
  // Switched off and on again, a collider keeps its place in the registration order.
  near->SetEnabled(false);
  EXPECT_EQ(HitBy({}, {0, 0, 1}), twin);
  near->SetEnabled(true);
  EXPECT_EQ(HitBy({}, {0, 0, 1}), near);
}

TEST_F(RaycastTest, DirectionNeedNotBeUnitAndBadRaysHitNothing) {
  AddBox({{0, 0, 10}}, Vec3(2));
  // Distance stays in world units whatever the direction's length: the face is at z = 9, and
  // measuring in multiples of the length 7 would give about 1.29.
  auto hit = physics().Raycast(Ray{{}, {0, 0, 7}}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 9.0f, kEps);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite limit is valid and means no limit, whereas an infinite or NaN component in the ray
  // itself is refused.
  EXPECT_TRUE(physics().Raycast(Ray{{}, {0, 0, 1}}, inf).has_value());
  EXPECT_FALSE(physics().Raycast(Ray{{}, {0, 0, 0}}, 100.0f).has_value());
  EXPECT_FALSE(physics().Raycast(Ray{{}, {0, 0, 1}}, -1.0f).has_value());
  EXPECT_FALSE(physics().Raycast(Ray{{}, {0, 0, 1}}, nan).has_value());
  EXPECT_FALSE(physics().Raycast(Ray{{nan, 0, 0}, {0, 0, 1}}, 100.0f).has_value());
  EXPECT_FALSE(physics().Raycast(Ray{{}, {0, inf, 1}}, 100.0f).has_value());
}

TEST_F(RaycastTest, LinecastReportsTheFirstColliderOnTheSegmentOnly) {
  BoxCollider* a = AddBox({{0, 0, 5}}, Vec3(2));
  BoxCollider* b = AddBox({{0, 0, 10}}, Vec3(2));
  auto hit = physics().Linecast({0, 0, 0}, {0, 0, 12});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, a);
  EXPECT_NEAR(hit->distance, 4.0f, kEps);
  ExpectNear(hit->point, {0, 0, 4}, "linecast point");
  // Seen from the other end, the face of b at z = 11 comes first.
  EXPECT_EQ(physics().Linecast({0, 0, 12}, {0, 0, 0})->collider, b);
  EXPECT_FALSE(physics().Linecast({0, 0, 0}, {0, 0, 3.9f}).has_value());
  // The end point belongs to the segment, so ending exactly on the face at z = 4 counts as a hit.
  EXPECT_EQ(physics().Linecast({0, 0, 0}, {0, 0, 4.0f})->collider, a);
  // Box a ends at z = 6 and box b begins at 9; this segment lies wholly in the gap.
  EXPECT_FALSE(physics().Linecast({0, 0, 6.5f}, {0, 0, 8.5f}).has_value());
}

TEST_F(RaycastTest, ZeroLengthLinecastFindsWhatHoldsThePoint) {
  BoxCollider* box = AddBox({}, Vec3(2));
  auto hit = physics().Linecast({0.5f, 0, 0}, {0.5f, 0, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, box);
  EXPECT_EQ(hit->distance, 0.0f);
  // With both ends equal there is no direction to reverse, so the normal is zero, unlike that of a
  // ray starting inside a shape.
  EXPECT_EQ(hit->normal, Vec3(0.0f));
  EXPECT_FALSE(physics().Linecast({3, 0, 0}, {3, 0, 0}).has_value());
}

TEST_F(RaycastTest, GroundLargerThanTheGridIsStillHit) {
  // 400 x 400 units is far more cells than one collider may fill.
  BoxCollider* ground = AddBox({{0, -0.5f, 0}}, Vec3(400, 1, 400));
  // The post spans y 0 to 2 and stands on the ground, whose top is at y = 0.
  BoxCollider* post = AddBox({{150, 1, 150}}, Vec3(1, 2, 1));
  auto hit = physics().Raycast(Ray{{190, 30, -170}, {0, -1, 0}}, 500.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, ground);
  EXPECT_NEAR(hit->distance, 30.0f, kEps);
  // Both lie below this ray; the post's top is met after 28 units, the ground only after 30.
  EXPECT_EQ(HitBy({150, 30, 150}, {0, -1, 0}), post);
  // A long slanting ray over the whole map finds the post before the ground behind it.
  Vec3 from(0, 1.5f, 0.2f);
  // Start and aim share y = 1.5, within the post's height, so the ray runs level and slants only
  // across the XZ plane. The direction is left unnormalised and the limit is infinite, so the
  // search itself has to end properly over a long distance.
  EXPECT_EQ(HitBy(from, Vec3(150, 1.5f, 150) - from, std::numeric_limits<float>::infinity()), post);
}

}  // namespace
}  // namespace engine::physics_test
