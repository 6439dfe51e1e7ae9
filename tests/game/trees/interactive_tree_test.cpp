// Cuttable trees: the price of a cut, the cross marker in chainsaw mode, the fall and the restore.
#include <gtest/gtest.h>

#include "game/trees/tree_fixture.h"

namespace game {
namespace {

using test_support::EventLog;
using test_support::TreeWorld;
using test_support::TreeWorldSetup;

InteractionData Press(InteractionMode mode) { return {mode, engine::Vec3(0.0f)}; }

// The ledger is process-wide: each test starts from its own sum.
void SwitchMode(InteractionMode mode) {
  // Only the router raises the mode event in play; a router on no object is enough to raise it here.
  InteractionController::InteractionModeSwitched.Raise(mode);
}

struct CutCase {
  const char* name;
  std::int32_t money;
  InteractionMode mode;
  bool cut;
  std::vector<std::string> events;
};

class TreeCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(TreeCutTest, ChainsawPressCutsAndChargesOnlyWhenThePlayerCanPay) {
  const CutCase& c = GetParam();
  TreeWorld w;
  MoneyStats::Of(w.world()).SetMoney(c.money);
  EventLog log;
  log.WatchMoney();
  // What the ledger sees when it charges: the tree already cut, its collider off, its crown falling.
  MoneyStats::PlayerCharged.Subscribe(log.lifetime(), [&](int) {
    log.Add(std::string("cut=") + (w.tree(0).IsCut() ? "yes" : "no") + " collider=" +
            (w.collider(0).enabled() ? "on" : "off") + " anim=" + w.animator(0).currentState());
  });

  w.tree(0).BeginInteract(Press(c.mode));

  EXPECT_EQ(w.tree(0).Cost(), 25);
  EXPECT_EQ(w.tree(0).IsCut(), c.cut);
  EXPECT_EQ(w.collider(0).enabled(), !c.cut);
  EXPECT_EQ(log.Take(), c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Money, TreeCutTest,
    ::testing::Values(CutCase{"Short", 24, InteractionMode::TreeCut, false, {}},
                      CutCase{"Exact",
                              25,
                              InteractionMode::TreeCut,
                              true,
                              {"PlayerCharged(25)", "cut=yes collider=off anim=TreeFall",
                               "MoneyCountUpdated(0)", "RunOutOfMoney"}},
                      CutCase{"Plenty",
                              1000,
                              InteractionMode::TreeCut,
                              true,
                              {"PlayerCharged(25)", "cut=yes collider=off anim=TreeFall",
                               "MoneyCountUpdated(975)"}},
                      CutCase{"PlantMode", 1000, InteractionMode::YellowPolePlant, false, {}},
                      CutCase{"NullMode", 1000, InteractionMode::Null, false, {}}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(InteractiveTreeTest, CrossesShowOnUncutTreesOnlyWhileTheChainsawIsOn) {
  TreeWorld w({.trees = 3});
  MoneyStats::Of(w.world()).SetMoney(1000);
  // Shown in the data, hidden at set-up.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.cross(i).activeSelf());
  w.tree(1).Cut(false);

  SwitchMode(InteractionMode::TreeCut);
  EXPECT_TRUE(w.cross(0).activeSelf());
  EXPECT_FALSE(w.cross(1).activeSelf());
  EXPECT_TRUE(w.cross(2).activeSelf());

  // A cut hides its cross at once; the others stay.
  w.tree(2).BeginInteract(Press(InteractionMode::TreeCut));
  EXPECT_FALSE(w.cross(2).activeSelf());
  EXPECT_TRUE(w.cross(0).activeSelf());

  SwitchMode(InteractionMode::BluePolePlant);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.cross(i).activeSelf()) << i;
  SwitchMode(InteractionMode::TreeCut);
  EXPECT_TRUE(w.cross(0).activeSelf());
  EXPECT_FALSE(w.cross(1).activeSelf());
  EXPECT_FALSE(w.cross(2).activeSelf());
}

TEST(InteractiveTreeTest, FallTakesOneSecondAtSixtyFramesASecond) {
  TreeWorld w;
  MoneyStats::Of(w.world()).SetMoney(1000);
  w.tree(0).BeginInteract(Press(InteractionMode::TreeCut));
  EXPECT_EQ(w.animator(0).currentState(), "TreeFall");
  EXPECT_FALSE(w.collider(0).enabled());

  w.Steps(59);
  EXPECT_TRUE(w.branches(0).activeSelf()) << "59 frames are less than a second";
  w.Steps(1);
  EXPECT_FALSE(w.branches(0).activeSelf());
  // The tree's root and its collider object stay; only the crown goes.
  EXPECT_TRUE(w.root(0).activeSelf());
}

TEST(InteractiveTreeTest, ASecondFallStartsNothing) {
  TreeWorld w;
  TreeBranches& branches = *w.branches(0).GetComponent<TreeBranches>();
  branches.Fall();
  w.Steps(30);
  branches.Fall();
  EXPECT_EQ(w.world().routines().Count(), 1u);
  w.Steps(30);
  EXPECT_FALSE(w.branches(0).activeSelf());
  EXPECT_EQ(w.world().routines().Count(), 0u);
}

TEST(InteractiveTreeTest, RestoredCutHasNoAnimationNoCrossNoCrownNoColliderAndNoCharge) {
  // The save handler may restore before the tree has come alive.
  TreeWorld w({.trees = 1, .inactive = true});
  MoneyStats::Of(w.world()).SetMoney(1000);
  EventLog log;
  log.WatchMoney();

  w.tree(0).Cut(false);
  w.root(0).SetActive(true);

  EXPECT_TRUE(w.tree(0).IsCut());
  EXPECT_FALSE(w.collider(0).enabled());
  EXPECT_FALSE(w.cross(0).activeSelf());
  EXPECT_FALSE(w.branches(0).activeSelf());
  EXPECT_EQ(w.animator(0).currentState(), "");
  EXPECT_EQ(w.world().routines().Count(), 0u);
  EXPECT_TRUE(log.Take().empty());
  EXPECT_EQ(MoneyStats::Of(w.world()).CurrentMoney(), 1000);

  SwitchMode(InteractionMode::TreeCut);
  EXPECT_FALSE(w.cross(0).activeSelf());
}

TEST(InteractiveTreeTest, ACutTreeNoLongerStopsRaysOrLineCasts) {
  TreeWorld w;
  engine::PhysicsWorld& physics = w.world().physics();
  const engine::Vec3 from(-2, 1, 0), to(2, 1, 0);
  auto hit = physics.Linecast(from, to);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &w.collider(0));
  w.tree(0).Cut(false);
  EXPECT_FALSE(physics.Linecast(from, to));
}

TEST(InteractiveTreeTest, DisabledTreeStopsListeningToModeSwitches) {
  TreeWorld w;
  const std::size_t before = InteractionController::InteractionModeSwitched.ListenerCount();
  w.tree(0).SetEnabled(false);
  EXPECT_EQ(InteractionController::InteractionModeSwitched.ListenerCount(), before - 1);
  SwitchMode(InteractionMode::TreeCut);
  EXPECT_FALSE(w.cross(0).activeSelf());
}

TEST(InteractiveTreeTest, TheTreeItselfIsWhatTheCameraFollows) {
  TreeWorld w;
  EXPECT_EQ(w.tree(0).TransformOfInterest(), &w.root(0).transform());
  // Drag and release reach a tree only after a press: they change nothing.
  w.tree(0).ContinueInteract(Press(InteractionMode::TreeCut));
  w.tree(0).EndInteract(Press(InteractionMode::TreeCut));
  EXPECT_FALSE(w.tree(0).IsCut());
}

}  // namespace
}  // namespace game
