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

// The ground plane under a screen point, through the main camera.
engine::Vec3 GroundAt(CameraWorld& w, engine::Vec2 screen) {
  const engine::Ray ray = w.world().mainCamera()->ScreenPointToRay(screen);
  return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
}

// Where the main camera draws a world point, in pixels.
engine::Vec2 Drawn(CameraWorld& w, engine::Vec3 p) {
  const engine::Vec3 s = w.world().mainCamera()->WorldToScreenPoint(p);
  return {s.x, s.y};
}

struct DragCase {
  const char* name;
  engine::Vec2 movement;  // dp, in one drag event
  engine::Vec2 counted;   // dp of it that counts (the cap is 35 screen pixels)
  float pixelRatio = 1.0f;
};

class DragToPan : public ::testing::TestWithParam<DragCase> {};

// In the default state: once the glide has caught up, the ground that was under the finger is under it
// again, however dense the screen; a movement beyond the cap counts up to the cap.
TEST_P(DragToPan, TheGroundUnderTheFingerFollowsIt) {
  const DragCase& c = GetParam();
  CameraWorld w(CameraWorldSetup().Mount({0.0f, 28.0f, -20.0f}));
  CameraWorld::EnableInput();
  w.world().SetScreenSize(static_cast<int>(720 * c.pixelRatio), static_cast<int>(1280 * c.pixelRatio),
                          c.pixelRatio);
  const engine::Vec2 start = kCentre * c.pixelRatio;
  w.Press(start);
  w.Steps(1);
  const engine::Vec3 ground = GroundAt(w, start);
  const engine::Vec3 mountBefore = w.mount().position();
  w.Move(start + c.movement * c.pixelRatio);
  w.Steps(1);
  EXPECT_TRUE(w.controller().IsDragging());
  // The first frame covers its share of the way, opposite to the finger.
  const engine::Vec3 goal = w.controller().DragPos();
  ExpectNear(w.mount().position(), mountBefore + (goal - mountBefore) * FrameShare(1.0f), 1e-3f);
  w.Steps(600);
  // A capped movement is counted where the finger is: the ground seen further back moves a little
  // more or less on the screen as the view is drawn in perspective.
  const float tolerance = c.counted == c.movement ? 0.05f : 2.0f;
  const engine::Vec2 drawn = Drawn(w, ground) / c.pixelRatio;
  EXPECT_NEAR(drawn.x, kCentre.x + c.counted.x, tolerance);
  EXPECT_NEAR(drawn.y, kCentre.y + c.counted.y, tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Deltas, DragToPan,
    ::testing::Values(DragCase{"TwentyRight", {20.0f, 0.0f}, {20.0f, 0.0f}},
                      DragCase{"ThirtyUp", {0.0f, 30.0f}, {0.0f, 30.0f}},
                      DragCase{"DiagonalDownLeft", {-15.0f, -20.0f}, {-15.0f, -20.0f}},
                      DragCase{"HundredRightIsCappedAt35", {100.0f, 0.0f}, {35.0f, 0.0f}},
                      DragCase{"TenUpAtPixelRatio3", {0.0f, 10.0f}, {0.0f, 10.0f}, 3.0f},
                      // 35 pixels are 11.67 dp at pixel ratio 3.
                      DragCase{"DiagonalAtPixelRatio3IsCappedAlongItsDirection", {30.0f, 40.0f}, {7.0f, 9.33f}, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Panning, SwipesAddUpAndAnEdgeStoresNoTravel) {
  CameraWorld w(CameraWorldSetup().Mount({0.0f, 28.0f, -20.0f}));
  CameraWorld::EnableInput();
  // Many small movements in quick succession pan as far as one movement of their sum.
  w.Press(kCentre);
  w.Steps(1);
  const engine::Vec3 ground = GroundAt(w, kCentre);
  for (int i = 1; i <= 20; ++i) {
    w.Move(kCentre + engine::Vec2(3.0f * static_cast<float>(i), 0.0f));
    w.Steps(1);
  }
  w.Release(kCentre + engine::Vec2(60.0f, 0.0f));
  w.Steps(600);
  EXPECT_NEAR(Drawn(w, ground).x, kCentre.x + 60.0f, 0.05f);

  // Swiped far past the left bound: the mount stops there, and a swipe back moves it at once.
  for (int stroke = 0; stroke < 3; ++stroke) {
    w.Press(kCentre);
    w.Steps(1);
    for (int i = 1; i <= 10; ++i) {
      w.Move(kCentre + engine::Vec2(30.0f * static_cast<float>(i), 0.0f));
      w.Steps(1);
    }
    w.Release(kCentre + engine::Vec2(300.0f, 0.0f));
    w.Steps(600);
  }
  ASSERT_NEAR(w.mount().position().x, -15.0f, 1e-3f);
  w.Press(kCentre);
  w.Steps(1);
  w.Move(kCentre + engine::Vec2(-20.0f, 0.0f));
  w.Steps(1);
  EXPECT_GT(w.mount().position().x, -15.0f + 1e-3f);
}

TEST(Panning, TheSceneSetsTheLongestMovementThatCounts) {
  CameraWorld w(CameraWorldSetup().ControllerField("_maxDragDelta", 12.5));
  CameraWorld::EnableInput();
  w.Press(kCentre);
  w.Steps(1);
  const engine::Vec3 ground = GroundAt(w, kCentre);
  w.Move(kCentre + engine::Vec2(100.0f, 0.0f));
  w.Steps(600);
  EXPECT_NEAR(Drawn(w, ground).x, kCentre.x + 12.5f, 0.05f);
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
