// Which colliders the queries see: layers and masks, switched-off colliders, inactive objects,
// destroyed ones, and colliders that moved, turned, scaled or changed shape.
#include <limits>

#include "physics_fixture.h"

namespace engine::physics_test {
namespace {

using ColliderLifecycle = PhysicsScene;

// Two boxes stand in line on different layers, covering z 4 to 6 and z 9 to 11. An unmasked ray
// must stop at the first, so getting the second shows that the mask removes colliders before the
// nearest one is chosen, not after.
TEST_F(ColliderLifecycle, MasksSelectByTheObjectsLayer) {
  BoxCollider* near = AddBox({{0, 0, 5}}, Vec3(2), 2);
  BoxCollider* far = AddBox({{0, 0, 10}}, Vec3(2), 3);
  EXPECT_EQ(HitBy({}, {0, 0, 1}), near);
  EXPECT_EQ(HitBy({}, {0, 0, 1}, 100.0f, Layers({3})), far);
  EXPECT_EQ(HitBy({}, {0, 0, 1}, 100.0f, Layers({2, 3})), near);
  EXPECT_EQ(HitBy({}, {0, 0, 1}, 100.0f, Layers({0, 1})), nullptr);
  // The sphere covers z 5.5 to 9.5 and touches both boxes, so the mask alone decides the result.
  EXPECT_EQ(physics().OverlapSphere({0, 0, 7.5f}, 2.0f, Layers({3})), std::vector<Collider*>{far});
  EXPECT_EQ(physics().Linecast({}, {0, 0, 20}, Layers({3}))->collider, far);
  // The layer is read from the object at query time.
  near->object().SetLayer(5);
  EXPECT_EQ(HitBy({}, {0, 0, 1}, 100.0f, Layers({3})), far);
  EXPECT_EQ(HitBy({}, {0, 0, 1}, 100.0f, Layers({5})), near);
}

TEST_F(ColliderLifecycle, SwitchedOffCollidersAndInactiveObjectsAreNeverHit) {
  BoxCollider* box = AddBox({{0, 0, 5}}, Vec3(2));
  Object* parent = Spawn({{20, 0, 0}});
  // A child's pose is relative to its parent, which puts the sphere at (20, 0, 5) in the world.
  Object* child = Spawn({{0, 0, 5}}, 0, parent);
  auto* sphere = child->AddComponent<SphereCollider>();

  box->SetEnabled(false);
  EXPECT_EQ(HitBy({}, {0, 0, 1}), nullptr);
  EXPECT_TRUE(physics().OverlapSphere({0, 0, 5}, 1.0f).empty());
  box->SetEnabled(true);
  EXPECT_EQ(HitBy({}, {0, 0, 1}), box);

  box->object().SetActive(false);
  EXPECT_EQ(HitBy({}, {0, 0, 1}), nullptr);
  box->object().SetActive(true);
  EXPECT_EQ(HitBy({}, {0, 0, 1}), box);

  EXPECT_EQ(HitBy({20, 0, 0}, {0, 0, 1}), sphere);
  // Only the parent is switched off; the child's collider must drop out with it and come back
  // without being touched itself.
  parent->SetActive(false);
  EXPECT_EQ(HitBy({20, 0, 0}, {0, 0, 1}), nullptr);
  EXPECT_FALSE(physics().Linecast({20, 0, 0}, {20, 0, 10}).has_value());
  parent->SetActive(true);
  EXPECT_EQ(HitBy({20, 0, 0}, {0, 0, 1}), sphere);
  // After all the switching each collider is counted once, so rejoining must not add duplicates.
  EXPECT_EQ(physics().colliderCount(), 2u);
}

TEST_F(ColliderLifecycle, CollidersOfObjectsCreatedInactiveJoinWhenActivated) {
  Object* o = Spawn({{0, 0, 5}});
  // The object is switched off before it gets its collider, so the collider's first entry into the
  // index has to come from the later activation.
  o->SetActive(false);
  auto* box = o->AddComponent<BoxCollider>();
  EXPECT_EQ(HitBy({}, {0, 0, 1}), nullptr);
  EXPECT_EQ(physics().colliderCount(), 0u);
  o->SetActive(true);
  EXPECT_EQ(HitBy({}, {0, 0, 1}), box);
}

TEST_F(ColliderLifecycle, DestroyedCollidersLeaveTheQueries) {
  BoxCollider* a = AddBox({{0, 0, 5}}, Vec3(2));
  BoxCollider* b = AddBox({{0, 0, 10}}, Vec3(2));
  // Destroying the object and destroying just the component must both take effect before the next
  // query, with no world step between.
  world().DestroyNow(a->object());
  EXPECT_EQ(HitBy({}, {0, 0, 1}), b);
  world().DestroyNow(*b);
  EXPECT_EQ(HitBy({}, {0, 0, 1}), nullptr);
  EXPECT_EQ(physics().colliderCount(), 0u);
}

TEST_F(ColliderLifecycle, ColliderFreedWithoutItsDisableStepIsForgotten) {
  // An object taken out of its scene and dropped never runs its disable steps; the index must not keep
  // a pointer to its collider.
  BoxCollider* box = AddBox({{0, 0, 5}}, Vec3(2));
  box->object().transform().SetPosition({0, 0, 6});  // leaves it waiting to be re-indexed
  // Ownership passes from the scene to this pointer, so the reset below frees the object and its
  // collider. From then on box dangles and must not be used, not even for a comparison.
  std::unique_ptr<Object> released = scene().ReleaseRoot(&box->object());
  released.reset();
  EXPECT_EQ(physics().colliderCount(), 0u);
  EXPECT_EQ(HitBy({}, {0, 0, 1}), nullptr);
  // The sphere spans z 3 to 9 and so covers both the first place and the one the box was moved to.
  EXPECT_TRUE(physics().OverlapSphere({0, 0, 6}, 3.0f).empty());
}

TEST_F(ColliderLifecycle, MovedCollidersAreFoundAtTheirNewPlace) {
  BoxCollider* box = AddBox({{0, 0, 5}}, Vec3(1));
  // Querying first gets the box found at its old place, so the later miss can only come from the
  // move.
  EXPECT_EQ(HitBy({}, {0, 0, 1}), box);
  box->object().transform().SetPosition({30, 0, 40});
  EXPECT_EQ(HitBy({}, {0, 0, 1}), nullptr);
  EXPECT_TRUE(physics().OverlapSphere({0, 0, 5}, 1.0f).empty());
  EXPECT_EQ(HitBy({30, 10, 40}, {0, -1, 0}), box);
  EXPECT_EQ(physics().OverlapSphere({30, 0, 40}, 0.1f), std::vector<Collider*>{box});
  // Far out and back again.
  box->object().transform().SetPosition({1e6f, 0, -1e6f});
  // Floats near 1e6 are 0.0625 apart, still fine enough to hit a box one unit wide.
  EXPECT_EQ(HitBy({1e6f, 10, -1e6f}, {0, -1, 0}), box);
  box->object().transform().SetPosition({0, 0, 5});
  EXPECT_EQ(HitBy({}, {0, 0, 1}), box);
}

TEST_F(ColliderLifecycle, ChildCollidersFollowTheirParentsMoveTurnAndScale) {
  Object* parent = Spawn({{0, 0, 0}});
  Object* child = Spawn({{0, 0, 5}}, 0, parent);
  auto* box = child->AddComponent<BoxCollider>();
  EXPECT_EQ(HitBy({}, {0, 0, 1}), box);

  parent->transform().SetPosition({10, 0, 0});
  EXPECT_EQ(HitBy({}, {0, 0, 1}), nullptr);
  EXPECT_EQ(HitBy({10, 0, 0}, {0, 0, 1}), box);

  // A quarter turn about Y takes local +Z to world +X.
  parent->transform().SetRotation(QuatFromEulerDegrees({0, 90, 0}));
  // The child's offset (0, 0, 5) becomes (5, 0, 0), which added to the parent's x of 10 gives (15,
  // 0, 0).
  EXPECT_EQ(HitBy({15, 10, 0}, {0, -1, 0}), box);
  EXPECT_EQ(HitBy({10, 10, 5}, {0, -1, 0}), nullptr);

  parent->transform().SetLocalScale({3, 3, 3});
  // Scale stretches the offset as well as the box: 5 * 3 puts it at x = 25, and its top is at 1.5,
  // so a ray from height 10 travels 8.5.
  auto hit = physics().Raycast(Ray{{25, 10, 0}, {0, -1, 0}}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, box);
  EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);  // a unit box scaled by 3 at height 0
}

TEST_F(ColliderLifecycle, ShapeChangesTakeEffectAtTheNextQuery) {
  BoxCollider* box = AddBox({}, Vec3(1));
  SphereCollider* sphere = AddSphere({{20, 0, 0}}, 0.5f);
  CapsuleCollider* capsule = AddCapsule({{40, 0, 0}}, 0.5f, 2.0f, CapsuleAxis::Y);
  EXPECT_EQ(HitBy({3, 0, 0}, {0, 0, 1}), nullptr);
  box->SetSize({8, 1, 1});
  // The box now covers x -4 to 4. Moving its centre to 10 below makes that 6 to 14, so x = 3
  // misses and x = 13 hits.
  EXPECT_EQ(HitBy({3, 0, -5}, {0, 0, 1}), box);
  box->SetCenter({10, 0, 0});
  EXPECT_EQ(HitBy({3, 0, -5}, {0, 0, 1}), nullptr);
  EXPECT_EQ(HitBy({13, 0, -5}, {0, 0, 1}), box);

  sphere->SetRadius(3.0f);
  // Radius 3 reaches x = 23; the old 0.5 ended at 20.5.
  EXPECT_EQ(HitBy({22.5f, 0, -5}, {0, 0, 1}), sphere);
  capsule->SetDirection(CapsuleAxis::X);
  capsule->SetHeight(10.0f);
  // x = 44 is reached only if both the new axis and the new height count: lying along X at the old
  // height of 2 it would be too short.
  EXPECT_EQ(HitBy({44, 10, 0}, {0, -1, 0}), capsule);
  capsule->SetCenter({0, 0, 3});
  EXPECT_EQ(HitBy({44, 10, 3}, {0, -1, 0}), capsule);
  EXPECT_EQ(HitBy({44, 10, 0}, {0, -1, 0}), nullptr);
}

TEST_F(ColliderLifecycle, ColliderAtANonFinitePlaceIsNeverHitAndRecovers) {
  BoxCollider* box = AddBox({{0, 0, 5}}, Vec3(2));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Comparisons with NaN are false, so a careless bounds check could let this box through or lose
  // it for good; it must stay out of the results, then return once its position is finite.
  box->object().transform().SetPosition({nan, 0, 5});
  EXPECT_EQ(HitBy({}, {0, 0, 1}), nullptr);
  EXPECT_TRUE(physics().OverlapSphere({0, 0, 5}, 5.0f).empty());
  box->object().transform().SetPosition({0, 0, 5});
  EXPECT_EQ(HitBy({}, {0, 0, 1}), box);
}

}  // namespace
}  // namespace engine::physics_test
