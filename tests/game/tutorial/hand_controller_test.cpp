// The pointing hand: its gestures on either face, goal positions with and without the lift, hovering
// over a button, following the camera mount and the walk along way points, at their rates.
#include "game/tutorial/hand_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/scene_reader.h"
#include "engine/render/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"
#include "game/tutorial/hand_mount.h"
#include "support/test_world.h"
#include "tutorial_registry.h"

namespace game::tutorial_test {
namespace {

using Json = nlohmann::json;

// A mount, the hand with its world face, a mode row with a chainsaw holder, and the screen hand in a
// canvas of its own whose parent rectangle differs from the buttons'.
const char* kHandScene = R"({"objects": [
  {"name": "CameraMount", "position": [0, 28, -20]},
  {"name": "Hand", "components": [
     {"type": "HandController", "_cameraMount": "CameraMount", "_worldHand": "Hand/WorldHand",
      "_uiHandMount": "Overlay/Row/ScreenHand"}],
   "children": [{"name": "WorldHand", "components": [{"type": "Animator", "defaultState": "Idle"}]}]},
  {"name": "UI", "components": [{"type": "Canvas"},
     {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [{"name": "ModePanel", "components": [
       {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
        "anchoredPosition": [0, 30], "sizeDelta": [0, 170]}],
     "children": [{"name": "Chainsaw", "components": [
       {"type": "UIRect", "anchoredPosition": [255, -4], "sizeDelta": [150, 150]}]}]}]},
  {"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 20}],
   "children": [{"name": "Row", "components": [{"type": "UIRect", "anchoredPosition": [7, 9]}],
     "children": [{"name": "ScreenHand", "components": [{"type": "UIRect"}, {"type": "HandMount"}],
       "children": [{"name": "Art", "components": [{"type": "Animator"}]}]}]}]},
  {"name": "A", "position": [0, 0, 0]},
  {"name": "B", "position": [1, 0, 0]},
  {"name": "Far", "position": [0, 0, 40]}
]})";

// Loads the scene text into a small world and looks objects up by path. The scene builder captures
// this object and reads doc_ through it, so a HandWorld has to stay where it was made. Find
// dereferences its result unchecked: each path must exist in kHandScene.
class HandWorld {
 public:
  explicit HandWorld(double frameTime = 1.0 / 60.0)
      : doc_(Json::parse(kHandScene)),
        world_({[this](engine::Scene& s) { engine::ReadScene(s.world(), doc_, "hand_test", s); }},
               &Registry(), frameTime) {
    // Index 0 is the single builder handed to world_. Loading waits for the constructor body, when
    // doc_ and world_ are both ready; every accessor below depends on scene_ being set here.
    scene_ = world_->scenes().LoadSceneNow(0);
  }
  engine::World& world() { return world_.world(); }
  void Steps(int n) { world_.Steps(n); }
  engine::Object& Find(const std::string& path) { return *scene_->Find(path); }
  engine::Transform& T(const std::string& path) { return Find(path).transform(); }
  HandController& hand() { return *Find("Hand").GetComponent<HandController>(); }
  engine::Object& worldHand() { return Find("Hand/WorldHand"); }
  engine::Object& screenHand() { return Find("Overlay/Row/ScreenHand"); }
  std::string WorldState() { return worldHand().GetComponent<engine::Animator>()->currentState(); }
  std::string ScreenState() {
    return Find("Overlay/Row/ScreenHand/Art").GetComponent<engine::Animator>()->currentState();
  }

 private:
  // Declared before world_ on purpose: members are built in this order and destroyed in reverse,
  // so the document is there for as long as the world that reads it.
  Json doc_;
  testing_support::TestWorld world_;
  engine::Scene* scene_ = nullptr;
};

// The tolerance applies to each axis by itself, not to the distance between the two points.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(HandSetUp, StartsWithTheWorldFaceAndItsOffsets) {
  HandWorld w;
  EXPECT_TRUE(w.worldHand().activeSelf());
  EXPECT_FALSE(w.screenHand().activeSelf());
  // The scene text gives no offsets, so these are the component's own defaults. With the mount at
  // (0, 28, -20), the camera offset puts the hand at (0, 22, 0), the place the follow test starts
  // from.
  ExpectNear(w.hand().Offset(), {0.0f, 3.0f, 0.0f});
  ExpectNear(w.hand().CamOffset(), {0.0f, -6.0f, 20.0f});
  // The screen hand's player is found below its anchor although the anchor is hidden.
  EXPECT_EQ(w.hand().UiAnimator(), w.Find("Overlay/Row/ScreenHand/Art").GetComponent<engine::Animator>());
}

// One row of the gesture table. The play member is a plain function pointer, so the lambdas in the
// table must not capture anything.
struct GestureCase {
  const char* name;
  void (*play)(HandController&);
  bool onWorld;
  const char* state;
};

class HandGestures : public ::testing::TestWithParam<GestureCase> {};

TEST_P(HandGestures, EachGesturePlaysItsStateOnOneFace) {
  const GestureCase& c = GetParam();
  HandWorld w;
  // Both faces are first put into MakeCable, a state none of the table's cases plays. A gesture
  // that reached the wrong face, or both, would then show up in the second check.
  w.hand().SetMakeCableState(true);
  w.hand().SetMakeCableState(false);
  c.play(w.hand());
  EXPECT_EQ(c.onWorld ? w.WorldState() : w.ScreenState(), c.state);
  // The other face keeps what it played.
  EXPECT_EQ(c.onWorld ? w.ScreenState() : w.WorldState(), "MakeCable");
}

// The name member becomes the suffix of the test's name, so it has to be unique in the table and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Gestures, HandGestures,
    ::testing::Values(
        GestureCase{"IdleWorld", [](HandController& h) { h.SetIdleState(true); }, true, "Idle"},
        GestureCase{"IdleScreen", [](HandController& h) { h.SetIdleState(false); }, false, "Idle"},
        GestureCase{"MoveAround", [](HandController& h) { h.SetMoveAroundState(); }, true, "MoveAround"},
        GestureCase{"ChainsawWorld", [](HandController& h) { h.SetChainsawState(true); }, true, "Chainsaw"},
        GestureCase{"ChainsawScreen", [](HandController& h) { h.SetChainsawState(false); }, false,
                    "Chainsaw"},
        GestureCase{"FingerScaleWorld", [](HandController& h) { h.SetFingerScaleState(true); }, true,
                    "FingerScale"},
        GestureCase{"FingerScaleScreen", [](HandController& h) { h.SetFingerScaleState(false); }, false,
                    "FingerScale"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandPlacement, AGoalPositionTakesTheThreeUnitLiftOnlyOnRequest) {
  HandWorld w;
  w.hand().SetNewGoalPosition({1.0f, 0.0f, 2.0f}, true);
  ExpectNear(w.T("Hand").position(), {1.0f, 3.0f, 2.0f});
  // The same goal again without the lift must give y = 0, not 3: each call sets the position
  // afresh and nothing of the earlier lift remains.
  w.hand().SetNewGoalPosition({1.0f, 0.0f, 2.0f}, false);
  ExpectNear(w.T("Hand").position(), {1.0f, 0.0f, 2.0f});
  // The world hand moves with the hand, being its child.
  ExpectNear(w.T("Hand/WorldHand").position(), {1.0f, 0.0f, 2.0f});
}

TEST(HandHover, TheScreenHandTakesTheButtonsAnchoredPositionAndGivesWayToTheWorldHand) {
  HandWorld w;
  // Gives the world hand a state other than its default Idle, so that the last check can tell a
  // kept gesture from one that was reset while the face was hidden.
  w.hand().SetMakeCableState(true);
  w.hand().HoverOverButton(&w.Find("UI/ModePanel/Chainsaw"));
  EXPECT_TRUE(w.screenHand().activeSelf());
  EXPECT_FALSE(w.worldHand().activeSelf());
  EXPECT_EQ(w.ScreenState(), "Chainsaw");
  // Copied as it is, although the two parents are laid out differently.
  EXPECT_EQ(w.screenHand().GetComponent<engine::UIRect>()->anchoredPosition(), engine::Vec2(255.0f, -4.0f));
  w.hand().StopHover();
  EXPECT_FALSE(w.screenHand().activeSelf());
  EXPECT_TRUE(w.worldHand().activeSelf());
  EXPECT_EQ(w.WorldState(), "MakeCable");
}

TEST(HandMountPosition, AnElementWithoutARectangleChangesNothing) {
  HandWorld w;
  auto* rect = w.screenHand().GetComponent<engine::UIRect>();
  // A position other than zero, so that a call which reset the rectangle would be noticed as well
  // as one that moved it.
  rect->SetAnchoredPosition(engine::Vec2(3.0f, 4.0f));
  // Object A has a position but no UIRect, and the next call passes no object at all; both must
  // return without touching the anchor.
  w.screenHand().GetComponent<HandMount>()->SetPosition(&w.Find("A"));
  w.screenHand().GetComponent<HandMount>()->SetPosition(nullptr);
  EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(3.0f, 4.0f));
}

// The parameter is the frame time in seconds.
class FollowRate : public ::testing::TestWithParam<double> {};

TEST_P(FollowRate, TheHandEasesTowardsItsPlaceBeforeTheCameraByFiveTimesTheFrameTime) {
  const double frameTime = GetParam();
  HandWorld w(frameTime);
  w.hand().FollowCamera(true);
  EXPECT_TRUE(w.hand().IsFollowingCamera());
  // At once, and without the lift.
  ExpectNear(w.T("Hand").position(), {0.0f, 22.0f, 0.0f});
  // The share of the remaining way covered in one frame: about 0.083 at 1/60 s, 0.5 at 0.1 s. At
  // 0.5 s the product is 2.5, and the cap at 1 lands the hand on its goal instead of beyond it.
  const float share = std::min(1.0f, static_cast<float>(5.0 * frameTime));
  engine::Vec3 expected = w.T("Hand").position();
  for (int i = 0; i < 3; ++i) {
    // The mount moves before each frame, so the hand chases a moving goal. At 0.1 s the goals are
    // (4, 22, -2), (8, 22, -4) and (12, 22, -6), and the hand reaches (2, 22, -1), (5, 22, -2.5)
    // and (8.5, 22, -4.25).
    w.T("CameraMount").SetPosition(w.T("CameraMount").position() + engine::Vec3(4.0f, 0.0f, -2.0f));
    w.Steps(1);
    const engine::Vec3 goal = w.T("CameraMount").position() + engine::Vec3(0.0f, -6.0f, 20.0f);
    expected += (goal - expected) * share;
    ExpectNear(w.T("Hand").position(), expected);
  }
  w.hand().FollowCamera(false);
  // With following off, even a long move of the mount must leave the hand at the last place it
  // eased to.
  w.T("CameraMount").SetPosition(engine::Vec3(-9.0f, 28.0f, -30.0f));
  w.Steps(2);
  ExpectNear(w.T("Hand").position(), expected);
}

// The names are cut to whole milliseconds: Frame16ms, Frame100ms and Frame500ms. A new frame time
// must differ from these after the cut, or two tests would share a name.
INSTANTIATE_TEST_SUITE_P(FrameTimes, FollowRate, ::testing::Values(1.0 / 60.0, 0.1, 0.5),
                         [](const auto& info) {
                           return "Frame" + std::to_string(static_cast<int>(info.param * 1000)) + "ms";
                         });

TEST(HandWalk, GlidesFromTheFirstWayPointToTheNextPausesAndStartsAgain) {
  HandWorld w;
  w.Steps(1);  // a frame has run, so the frame time is known
  w.hand().MoveBetweenPoints({&w.T("A"), &w.T("B")});
  // The first step runs inside the call: put on A, then 1.8 / 60 of the way to B.
  const float keep = 1.0f - 1.8f / 60.0f;
  // One step from A at x = 0 towards B at x = 1 with keep = 0.97 gives 0.03.
  EXPECT_NEAR(w.T("Hand/WorldHand").position().x, 1.0f - keep, 1e-5f);
  // Each frame covers the same share of what is left, until the hand is within 0.1 of B:
  // keep^76 is the first power below 0.1.
  for (int frame = 1; frame <= 75; ++frame) {
    w.Steps(1);
    // The exponent is one ahead of the frame number because the call itself made the first step:
    // frame 1 gives 1 - 0.97^2 = 0.0591. ASSERT ends the test at the first wrong frame, since
    // later ones build on it.
    ASSERT_NEAR(w.T("Hand/WorldHand").position().x, 1.0f - std::pow(keep, frame + 1), 1e-4f) << frame;
  }
  const engine::Vec3 arrived = w.T("Hand/WorldHand").position();
  // After 76 steps about 0.0988 is left; after 75 it was still about 0.1018, so the glide could
  // not have ended a frame sooner.
  EXPECT_LE(glm::distance(arrived, w.T("B").position()), 0.1f);
  // The next frame finds the hand arrived and begins the 0.2 s rest; twelve frames after that the
  // hand jumps back to A and steps again.
  for (int frame = 0; frame < 12; ++frame) {
    w.Steps(1);
    ExpectNear(w.T("Hand/WorldHand").position(), arrived);
  }
  w.Steps(1);
  // The same 0.03 as after the call, so the new round starts from A and not from the resting place
  // near B.
  EXPECT_NEAR(w.T("Hand/WorldHand").position().x, 1.0f - keep, 1e-5f);
}

TEST(HandWalk, AWayPointThatMovesIsFollowed) {
  HandWorld w;
  w.Steps(1);
  w.hand().MoveBetweenPoints({&w.T("A"), &w.T("B")});
  const engine::Vec3 at = w.T("Hand/WorldHand").position();
  // B moves after the walk has begun. From (0.03, 0, 0) the next step must give (0.0291, 0, 0.06),
  // which holds only if the way point's position is read again each frame.
  w.T("B").SetPosition(engine::Vec3(0.0f, 0.0f, 2.0f));
  w.Steps(1);
  ExpectNear(w.T("Hand/WorldHand").position(), at + (engine::Vec3(0.0f, 0.0f, 2.0f) - at) * (1.8f / 60.0f));
}

TEST(HandWalk, OneWayPointHoldsTheHandOnItEveryFifthOfASecond) {
  HandWorld w;
  w.Steps(1);
  w.hand().MoveBetweenPoints({&w.T("Far")});
  ExpectNear(w.T("Hand/WorldHand").position(), {0.0f, 0.0f, 40.0f});
  // Pushes the hand off its point by hand, so that the moment it is put back can be seen.
  w.T("Hand/WorldHand").SetPosition(engine::Vec3(5.0f, 0.0f, 0.0f));
  // Eleven frames are just short of 0.2 s and the twelfth completes it. The rest starts inside the
  // call here, so there is no extra frame for noticing the arrival as in the walk with two points.
  w.Steps(11);
  ExpectNear(w.T("Hand/WorldHand").position(), {5.0f, 0.0f, 0.0f});
  w.Steps(1);
  ExpectNear(w.T("Hand/WorldHand").position(), {0.0f, 0.0f, 40.0f});
}

TEST(HandWalk, NoWayPointsEndTheWalkAtOnce) {
  HandWorld w;
  // Compared with the count after the call, so the test does not depend on what else may be
  // running in the world.
  const std::size_t before = w.world().routines().Count();
  w.hand().MoveBetweenPoints({});
  EXPECT_EQ(w.world().routines().Count(), before);
  ExpectNear(w.T("Hand/WorldHand").position(), {0.0f, 0.0f, 0.0f});
}

TEST(HandWalk, StoppingPutsTheWorldHandBackOnTheHand) {
  HandWorld w;
  // Places the parent away from both way points, so that returning to it cannot be mistaken for
  // standing on A or B.
  w.hand().SetNewGoalPosition({3.0f, 0.0f, 3.0f}, false);
  w.hand().MoveBetweenPoints({&w.T("A"), &w.T("B")});
  w.Steps(5);
  w.hand().StopMoveBetweenPoints();
  ExpectNear(w.T("Hand/WorldHand").position(), {3.0f, 0.0f, 3.0f});
  // More frames show that the walk has really ended: one still running would pull the hand away
  // from its parent again.
  w.Steps(20);
  ExpectNear(w.T("Hand/WorldHand").position(), {3.0f, 0.0f, 3.0f});
}

TEST(HandWalk, HidingTheHandEndsTheWalk) {
  HandWorld w;
  w.hand().MoveBetweenPoints({&w.T("A"), &w.T("B")});
  w.Find("Hand").SetActive(false);
  w.Find("Hand").SetActive(true);
  // Read after the hand is shown again, so the check covers only what follows: becoming active
  // must not resume the walk.
  const engine::Vec3 at = w.T("Hand/WorldHand").position();
  w.Steps(20);
  ExpectNear(w.T("Hand/WorldHand").position(), at);
}

TEST(HandWalk, AWayPointDestroyedMidWalkEndsTheWalk) {
  HandWorld w;
  w.hand().MoveBetweenPoints({&w.T("A"), &w.T("B")});
  // The walk was given plain pointers to the transforms. It has to notice that B is gone before
  // reading its position, then end its routine and leave the world hand where it stands.
  w.world().DestroyNow(w.Find("B"));
  const engine::Vec3 at = w.T("Hand/WorldHand").position();
  w.Steps(3);
  ExpectNear(w.T("Hand/WorldHand").position(), at);
  EXPECT_EQ(w.world().routines().Count(), 0u);
}

}  // namespace
}  // namespace game::tutorial_test
