// Transforms: world and local values through a parent chain, re-parenting and look-at.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Compares each axis with a small tolerance, since turns go through float quaternions and seldom
// land on exact values.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// The child's local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the
// parent's (10, 0, 0), giving (12, 0, 0).
TEST(Transform, WorldValuesComposeThroughTheParentChain) {
  TestWorld w({[](Scene& s) {
    Object* parent = s.CreateRoot("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(QuatFromEulerDegrees({0, 90, 0}));
    parent->transform().SetLocalScale({2, 2, 2});
    parent->CreateChild("child")->transform().SetLocalPosition({0, 0, 1});
  }});
  w->scenes().LoadSceneNow(0);
  Object* parent = w->scenes().GetSceneByBuildIndex(0)->Find("parent");
  Transform& child = parent->FindChild("child")->transform();
  // Turned 90 degrees about Y, forward (+Z) becomes +X; scaled by 2.
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  // Setting a world position goes back through the parent: (10, 0, -4) less (10, 0, 0) is (0, 0,
  // -4), undoing the turn gives (4, 0, 0), and halving for the scale gives (2, 0, 0).
  child.SetPosition({10, 0, -4});
  ExpectNear(child.localPosition(), {2, 0, 0});
  ExpectNear(parent->transform().InverseTransformPoint({10, 0, -4}), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
  TestWorld w({[](Scene& s) {
    s.CreateRoot("a")->transform().SetLocalPosition({5, 1, 5});
    s.CreateRoot("b")->transform().SetLocalPosition({-3, 0, 2});
  }});
  w->scenes().LoadSceneNow(0);
  Scene* s = w->scenes().GetSceneByBuildIndex(0);
  Object* a = s->Find("a");
  a->SetParent(s->Find("b"));
  EXPECT_EQ(s->Find("b/a"), a);
  // A plain name matches roots only, so "a" can no longer be found without its parent's path.
  EXPECT_EQ(s->Find("a"), nullptr);
  ExpectNear(a->transform().position(), {5, 1, 5});
  // The world position stays and the local one is worked out anew: (5, 1, 5) less b's (-3, 0, 2).
  ExpectNear(a->transform().localPosition(), {8, 1, 3});
  a->SetParent(nullptr);
  EXPECT_EQ(s->Find("a"), a);
  ExpectNear(a->transform().position(), {5, 1, 5});
}

// Counts the moves its object hears about (as colliders do, to move in the physics index).
class MoveCounter : public Component {
 public:
  int moves = 0;

 protected:
  void OnTransformChanged() override { ++moves; }
};

TEST(Transform, CachedWorldValuesFollowEveryChangeAboveThem) {
  TestWorld w({[](Scene& s) {
    Object* top = s.CreateRoot("top");
    Object* mid = top->CreateChild("mid");
    mid->transform().SetLocalPosition({1, 0, 0});
    Object* leaf = mid->CreateChild("leaf");
    leaf->transform().SetLocalPosition({0, 0, 1});
    leaf->AddComponent<MoveCounter>();
    s.CreateRoot("other")->transform().SetLocalPosition({0, 5, 0});
  }});
  w->scenes().LoadSceneNow(0);
  Scene* s = w->scenes().GetSceneByBuildIndex(0);
  Object* top = s->Find("top");
  Transform& leaf = s->Find("top/mid/leaf")->transform();
  auto* counter = leaf.object().GetComponent<MoveCounter>();
  // Drops whatever the build and the load may have counted, so the check below covers just the
  // three changes that follow.
  counter->moves = 0;
  ExpectNear(leaf.position(), {1, 0, 1});  // now cached, with every ancestor's
  top->transform().SetLocalPosition({10, 0, 0});
  ExpectNear(leaf.position(), {11, 0, 1});
  top->transform().SetLocalRotation(QuatFromEulerDegrees({0, 90, 0}));
  // Under "top" the leaf sits at (1, 0, 1). The turn takes +X to -Z and +Z to +X, giving (1, 0,
  // -1), and the move of 10 along X comes on top.
  ExpectNear(leaf.position(), {11, 0, -1});
  ExpectNear(leaf.forward(), {1, 0, 0});
  ExpectNear(leaf.InverseTransformPoint({11, 0, -1}), {0, 0, 0});
  top->FindChild("mid")->transform().SetLocalScale({2, 2, 2});
  // The scale on "mid" doubles the leaf's own offset but not that of "mid": (1, 0, 2) under "top"
  // turns to (2, 0, -1), then moves by 10.
  ExpectNear(leaf.position(), {12, 0, -1});
  // One notice for each of the three ancestor changes, and none for reading values in between.
  EXPECT_EQ(counter->moves, 3);
  // Moved under another parent, the subtree's cached values follow the new one.
  Object* mid = top->FindChild("mid");
  mid->SetParent(s->Find("other"));
  ExpectNear(leaf.position(), {12, 0, -1});
  s->Find("other")->transform().SetLocalPosition({0, 0, 0});
  // The new parent drops from height 5 to 0, and the leaf, whose world pose the move had kept,
  // drops by the same 5.
  ExpectNear(leaf.position(), {12, -5, -1});
}

TEST(Transform, LookAtTurnsForwardTowardsTheTarget) {
  TestWorld w({[](Scene& s) { s.CreateRoot("cam")->transform().SetLocalPosition({0, 10, 0}); }});
  w->scenes().LoadSceneNow(0);
  Transform& t = w->scenes().GetSceneByBuildIndex(0)->Find("cam")->transform();
  t.LookAt({0, 10, 5});
  ExpectNear(t.forward(), {0, 0, 1});
  // From (0, 10, 0) the direction is (3, -4, 0), of length 5, so the expected forward is (0.6,
  // -0.8, 0).
  t.LookAt({3, 6, 0});
  ExpectNear(t.forward(), glm::normalize(Vec3(3, -4, 0)));
  t.LookAt({0, 0, 0});  // straight down: still a valid turn
  ExpectNear(t.forward(), {0, -1, 0});
  t.LookAt(t.position());  // no direction: unchanged
  ExpectNear(t.forward(), {0, -1, 0});
}

}  // namespace
}  // namespace engine
