// Drag-to-pan, the press that cuts a glide, two-finger input, following a dragged object and the one-time
// set-up of the state machine, all through the engine's input path on the real rig.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "camera_world.h"
#include "game/camera/camera_state_machine.h"
#include "game/camera/pan_out_camera_state.h"

namespace game::camera_test {
namespace {

constexpr engine::Vec2 kCentre{360.0f, 640.0f};

// The default state's bounds of the mount.
engine::Vec3 InsideBounds(engine::Vec3 p) {
  return {std::clamp(p.x, -15.0f, 15.0f), p.y, std::clamp(p.z, -37.0f, -5.0f)};
}

TEST(CameraControllerSetUp, GoalStartsAtTheMountAndTheMapStartsPannedOut) {
  CameraWorld w(CameraWorldSetup().Mount({3.0f, 28.0f, -30.0f}));
  ExpectNear(w.controller().DragPos(), {3.0f, 28.0f, -30.0f});
  ExpectNear(w.controller().TargetPos(), {3.0f, 28.0f, -30.0f});
  EXPECT_STREQ(w.StateName(), "PanOutCameraState");
  EXPECT_EQ(w.zoom().MinZoom(), 50.0f);
  EXPECT_EQ(w.zoom().MaxZoom(), 50.0f);
  ExpectNear(w.controller().PanOutState()->InitPos(), {3.0f, 28.0f, -30.0f});
}

TEST(CameraControllerSetUp, ASecondInitCamStateMachineAddsNothing) {
  CameraWorld w;
  CameraStateMachine* machine = w.controller().StateMachine();
  const std::size_t listeners = UIManager::InputEnabled.ListenerCount();
  const std::size_t begun = w.orders().OrderBegun.ListenerCount();
  // Re-entering pan-out would put the mount back at its home.
  w.mount().SetPosition(engine::Vec3(9.0f, 28.0f, -9.0f));
  w.controller().InitCamStateMachine();
  EXPECT_EQ(w.controller().StateMachine(), machine);
  EXPECT_EQ(UIManager::InputEnabled.ListenerCount(), listeners);
  EXPECT_EQ(w.orders().OrderBegun.ListenerCount(), begun);
  ExpectNear(w.mount().position(), {9.0f, 28.0f, -9.0f});
}

struct DragCase {
  const char* name;
  engine::Vec2 movement;  // pixels in one drag event
  engine::Vec3 goalFromMount;
  float pixelRatio = 1.0f;
};

class DragToPan : public ::testing::TestWithParam<DragCase> {};

// In the default state, so that the frame's state step also shows the mount gliding towards the goal.
TEST_P(DragToPan, EachEventPutsTheGoalOppositeTheFingerFromTheMount) {
  const DragCase& c = GetParam();
  CameraWorld w(CameraWorldSetup().Mount({0.0f, 28.0f, -20.0f}));
  CameraWorld::EnableInput();
  w.world().SetScreenSize(720, 1280, c.pixelRatio);
  w.Press(kCentre);
  w.Steps(1);
  const engine::Vec3 mountBefore = w.mount().position();
  w.Move(kCentre + c.movement);
  w.Steps(1);
  EXPECT_TRUE(w.controller().IsDragging());
  ExpectNear(w.controller().DragPos(), mountBefore + c.goalFromMount);
  const engine::Vec3 heldGoal = InsideBounds(mountBefore + c.goalFromMount);
  ExpectNear(w.mount().position(), mountBefore + (heldGoal - mountBefore) * FrameShare(1.0f));
  // The next event is measured from the mount as it stands then, not from the last goal.
  const engine::Vec3 mountNow = w.mount().position();
  w.Move(kCentre + c.movement * 2.0f);
  w.Steps(1);
  ExpectNear(w.controller().DragPos(), mountNow + c.goalFromMount);
}

INSTANTIATE_TEST_SUITE_P(
    Deltas, DragToPan,
    ::testing::Values(
        DragCase{"HundredRightIsCappedAt35InMinusX", {100.0f, 0.0f}, {-35.0f, 0.0f, 0.0f}},
        DragCase{"TenUpIsTenInMinusZ", {0.0f, 10.0f}, {0.0f, 0.0f, -10.0f}},
        DragCase{"TwentyLeftIsTwentyInPlusX", {-20.0f, 0.0f}, {20.0f, 0.0f, 0.0f}},
        DragCase{"DiagonalIsCappedAlongItsDirection", {30.0f, 40.0f}, {-21.0f, 0.0f, -28.0f}},
        // Measured in dp: the same swipe pans as far on a phone screen three times denser.
        DragCase{"ThirtyUpAtPixelRatio3IsTenInMinusZ", {0.0f, 30.0f}, {0.0f, 0.0f, -10.0f}, 3.0f},
        DragCase{"SixtyRightAtPixelRatio2IsThirtyUncapped", {60.0f, 0.0f}, {-30.0f, 0.0f, 0.0f}, 2.0f},
        DragCase{"ThreeHundredAtPixelRatio3IsCappedAt35", {300.0f, 0.0f}, {-35.0f, 0.0f, 0.0f}, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Panning, TheSceneSetsTheLongestMovementThatCounts) {
  CameraWorld w(CameraWorldSetup().ControllerField("_maxDragDelta", 12.5));
  w.Press(kCentre);
  w.Steps(1);
  const engine::Vec3 mount = w.mount().position();
  w.Move(kCentre + engine::Vec2(100.0f, 0.0f));
  w.Steps(1);
  ExpectNear(w.controller().DragPos(), mount + engine::Vec3(-12.5f, 0.0f, 0.0f));
}

TEST(Panning, APressLeavesAtMostOneUnitOfAGlideUnderWay) {
  CameraWorld w;
  CameraWorld::EnableInput();
  w.Press(kCentre);
  w.Steps(1);
  w.Move(kCentre + engine::Vec2(100.0f, 0.0f));
  w.Steps(1);
  w.Release(kCentre + engine::Vec2(100.0f, 0.0f));
  w.Steps(10);
  const engine::Vec3 mount = w.mount().position();
  const engine::Vec3 towards = glm::normalize(w.controller().DragPos() - mount);
  ASSERT_GT(glm::length(w.controller().DragPos() - mount), 1.0f);
  w.Press(kCentre);
  w.Steps(1);
  EXPECT_FALSE(w.controller().IsDragging());
  ExpectNear(w.controller().DragPos(), mount + towards);
  // A goal already within one unit is kept.
  const engine::Vec3 near = w.controller().DragPos();
  w.Release(kCentre);
  w.Press(kCentre);
  w.Steps(1);
  ExpectNear(w.controller().DragPos(), near);
}

TEST(Panning, TwoFingersIgnoreDragsAndStopTheStateStep) {
  CameraWorld w;
  CameraWorld::EnableInput();
  // A glide under way, so that a state step would show.
  w.Press(kCentre);
  w.Steps(1);
  w.Move(kCentre + engine::Vec2(0.0f, 30.0f));
  w.Steps(1);
  w.Release(kCentre + engine::Vec2(0.0f, 30.0f));
  w.Steps(1);
  w.Press(kCentre);
  w.Press(kCentre + engine::Vec2(200.0f, 0.0f), 1);
  w.Steps(1);
  const engine::Vec3 goal = w.controller().DragPos();
  const engine::Vec3 mount = w.mount().position();
  ASSERT_GT(glm::length(goal - mount), 0.1f);
  w.Move(kCentre + engine::Vec2(-100.0f, 0.0f));
  w.Steps(3);
  ExpectNear(w.controller().DragPos(), goal);
  ExpectNear(w.mount().position(), mount);
  // With one finger left the state steps again; its drags still count for nothing, since the drag
  // began with two fingers down.
  w.Release(kCentre + engine::Vec2(200.0f, 0.0f), 1);
  w.Move(kCentre + engine::Vec2(-150.0f, 0.0f));
  w.Steps(1);
  ExpectNear(w.controller().DragPos(), goal);
  ExpectNear(w.mount().position(), mount + (goal - mount) * FrameShare(1.0f));
}

// Where the main camera draws a world point, in pixels.
engine::Vec2 Drawn(CameraWorld& w, engine::Vec3 p) {
  const engine::Vec3 s = w.world().mainCamera()->WorldToScreenPoint(p);
  return {s.x, s.y};
}

TEST(Following, TheViewHoldsStillWhileThePoleIsWellInsideTheScreen) {
  CameraWorld w(CameraWorldSetup().Mount({0.0f, 28.0f, -20.0f}));
  CameraWorld::EnableInput();
  w.Press(kCentre);
  w.Steps(1);
  const engine::Vec3 mount = w.mount().position();
  // What the router announces when a drag on a station begins: the pole it hangs out.
  w.router().InteractiveTargetTransformChanged.Raise(&w.pole());
  const engine::Vec2 view = w.controller().ViewOffset();
  ExpectNear(w.controller().Offset(), {view.x, mount.y - w.pole().position().y, view.y});
  // The pole moves with the finger; where the view stands still, so does the ground under the finger.
  for (engine::Vec3 at : {engine::Vec3(6.0f, 0.0f, 1.0f), engine::Vec3(-5.0f, 0.0f, 8.0f)}) {
    w.pole().SetPosition(at);
    w.Move(kCentre + engine::Vec2(40.0f, 0.0f));
    w.Steps(30);
    ExpectNear(w.controller().TargetPos(), mount);
    ExpectNear(w.mount().position(), mount);
  }
}

struct EdgeCase {
  const char* name;
  engine::Vec3 pole;    // drawn outside the screen less its margins
  engine::Vec2 drawn;   // where the view brings it: the margin's edge, in pixels at pixel ratio 1
  float pixelRatio = 1.0f;
};

class FollowingAtTheEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(FollowingAtTheEdge, TheViewMovesJustEnoughToKeepThePoleInsideTheMargin) {
  const EdgeCase& c = GetParam();
  CameraWorld w(CameraWorldSetup().Mount({0.0f, 28.0f, -20.0f}));
  CameraWorld::EnableInput();
  w.world().SetScreenSize(static_cast<int>(720 * c.pixelRatio), static_cast<int>(1280 * c.pixelRatio),
                          c.pixelRatio);
  w.Press(kCentre * c.pixelRatio);
  w.Steps(1);
  w.router().InteractiveTargetTransformChanged.Raise(&w.pole());
  w.pole().SetPosition(c.pole);
  w.Move((kCentre + engine::Vec2(40.0f, 0.0f)) * c.pixelRatio);
  w.Steps(600);
  const engine::Vec2 drawn = Drawn(w, c.pole) / c.pixelRatio;
  EXPECT_NEAR(drawn.x, c.drawn.x, 0.5f);
  EXPECT_NEAR(drawn.y, c.drawn.y, 0.5f);
  // Released, the view stays where the follow left it: no jump to centre the pole.
  const engine::Vec3 settled = w.mount().position();
  w.Release((kCentre + engine::Vec2(40.0f, 0.0f)) * c.pixelRatio);
  w.router().InteractiveTargetTransformChanged.Raise(nullptr);
  w.Steps(120);
  ExpectNear(w.mount().position(), settled, 1e-3f);
}

// The ground seen in the middle of the screen from the rig's mount (0, 28, -20) at zoom 10, 60 degrees down.
const float kMiddleZ = 38.0f / std::tan(glm::radians(60.0f)) - 20.0f;

// The margin is 40 dp; the pole's other coordinate is drawn where it was, inside the margins.
INSTANTIATE_TEST_SUITE_P(
    Edges, FollowingAtTheEdge,
    ::testing::Values(EdgeCase{"PastTheRight", {20.0f, 0.0f, kMiddleZ}, {680.0f, 640.0f}},
                      EdgeCase{"PastTheLeftAtPixelRatio3", {-20.0f, 0.0f, kMiddleZ}, {40.0f, 640.0f}, 3.0f},
                      EdgeCase{"BeyondTheTop", {0.0f, 0.0f, 50.0f}, {360.0f, 1240.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Following, EndsWhenTheControllerIsDisabledAndResumesWhenEnabled) {
  CameraWorld w;
  w.controller().SetEnabled(false);
  w.router().InteractiveTargetTransformChanged.Raise(&w.pole());
  EXPECT_EQ(w.controller().CurrentTarget(), nullptr);
  w.controller().SetEnabled(true);
  w.router().InteractiveTargetTransformChanged.Raise(&w.pole());
  EXPECT_EQ(w.controller().CurrentTarget(), &w.pole());
  EXPECT_EQ(w.router().InteractiveTargetTransformChanged.ListenerCount(), 1u);
}

TEST(Following, AFollowedObjectThatIsDestroyedReadsAsNone) {
  CameraWorld w;
  w.controller().UpdateTarget(&w.pole());
  w.controller().SetDragPos(engine::Vec3(1.0f, 2.0f, 3.0f));
  w.world().DestroyNow(w.pole().object());
  EXPECT_EQ(w.controller().CurrentTarget(), nullptr);
  w.controller().UpdateTargetPos();
  ExpectNear(w.controller().TargetPos(), {1.0f, 2.0f, 3.0f});
}

}  // namespace
}  // namespace game::camera_test
