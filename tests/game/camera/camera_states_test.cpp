// The three camera states on the real rig at 60 frames per second: the flight to a begun order and its
// hand-over to free movement, the bounds of the default state, and the pan-out home.
#include <gtest/gtest.h>

#include "camera_world.h"

namespace game::camera_test {
namespace {

const float kZoomShare = FrameShare(25.0f);
const engine::Vec3 kHome{0.0f, 28.0f, -44.0f};

// The view offset's Y at a height between the begin-order limits 5 and 50.
float ViewOffsetYAt(float height) { return -19.0f - 4.0f * (height - 5.0f) / 45.0f; }

CameraWorldSetup OneHouseAt(engine::Vec3 house) {
  return CameraWorldSetup().Mount(kHome).Zoom(50.0f).House(house).ControllerField("_viewOffset",
                                                                                  {2.0, -19.0});
}

TEST(BeginOrderState, TheMountGlidesToTheBuildingOffsetByTheViewOffsetWhileTheCameraSinks) {
  CameraWorld w(OneHouseAt({10.0f, 0.0f, 20.0f}));
  w.OfferFirstOrder();
  w.orders().BeginOrder();
  EXPECT_STREQ(w.StateName(), "BeginOrderCameraState");
  EXPECT_EQ(w.zoom().MinZoom(), 5.0f);
  EXPECT_EQ(w.zoom().MaxZoom(), 50.0f);

  w.Steps(1);
  // The zoom step comes first; the goal reads the view offset it leaves.
  const float height = 50.0f - 0.8f * kZoomShare;
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), height, 1e-4f);
  const engine::Vec3 goal(10.0f + 2.0f, kHome.y, 20.0f + ViewOffsetYAt(height) / 1.5f);
  ExpectNear(w.mount().position(), kHome + (goal - kHome) * FrameShare(1.0f));

  // About 20 units of height per second; the mount keeps its own height all the way.
  w.Steps(59);
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), 30.0f, 1e-3f);
  EXPECT_NEAR(w.mount().position().y, kHome.y, 1e-4f);
  w.Steps(840);
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), 5.0f, 1e-4f);
  ExpectNear(w.mount().position(), {12.0f, kHome.y, 20.0f - 19.0f / 1.5f}, 1e-3f);
}

TEST(BeginOrderState, ASecondOrderBegunDuringTheFlightDoesNotRestartIt) {
  CameraWorld w(OneHouseAt({10.0f, 0.0f, 20.0f}));
  w.OfferFirstOrder();
  w.orders().BeginOrder();
  w.Steps(30);
  // Entering again would open the limits to 5..50 once more.
  w.zoom().SetClampValues(5.0f, 40.0f);
  const engine::Vec3 mount = w.mount().position();
  w.orders().BeginOrder();
  EXPECT_STREQ(w.StateName(), "BeginOrderCameraState");
  EXPECT_EQ(w.zoom().MaxZoom(), 40.0f);
  ExpectNear(w.mount().position(), mount);
}

TEST(BeginOrderState, InputEnabledHandsOverWhereTheFlightEndedWithoutAJump) {
  CameraWorld w(OneHouseAt({5.0f, 0.0f, -5.0f}));
  w.OfferFirstOrder();
  w.orders().BeginOrder();
  w.Steps(120);
  const engine::Vec3 mount = w.mount().position();
  CameraWorld::EnableInput();
  EXPECT_STREQ(w.StateName(), "DefaultCameraState");
  EXPECT_TRUE(w.controller().IsInDefaultState());
  ExpectNear(w.controller().DragPos(), mount);
  w.Steps(1);
  ExpectNear(w.controller().TargetPos(), mount);
  ExpectNear(w.mount().position(), mount);
}

TEST(DefaultState, AMountOutsideTheBoundsGlidesBackWhileTheGoalStays) {
  CameraWorld w(OneHouseAt({30.0f, 0.0f, 60.0f}));
  w.OfferFirstOrder();
  w.orders().BeginOrder();
  w.Steps(60);
  CameraWorld::EnableInput();
  const engine::Vec3 handedOver = w.mount().position();
  ASSERT_GT(handedOver.x, 15.0f);
  ASSERT_GT(handedOver.z, -5.0f);
  EXPECT_GT(w.zoom().CurrentZoomValue(), 12.0f);
  w.Steps(1);
  const engine::Vec3 inside(15.0f, handedOver.y, -5.0f);
  ExpectNear(w.mount().position(), handedOver + (inside - handedOver) * FrameShare(1.0f));
  w.Steps(1200);
  ExpectNear(w.mount().position(), inside, 1e-3f);
  ExpectNear(w.controller().DragPos(), handedOver);
  // The camera that was still high when the state began has come down to the default limit.
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), 12.0f, 1e-4f);
}

TEST(BeginOrderState, AnOrderWithoutATargetOnlySinksTheCamera) {
  CameraWorld w(OneHouseAt({10.0f, 0.0f, 20.0f}));
  // Begun before any order was generated: there is no building to fly to.
  w.orders().BeginOrder();
  w.Steps(30);
  ExpectNear(w.mount().position(), kHome);
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), 40.0f, 1e-3f);
}

TEST(PanOutState, AnOrderGeneratedWhilePannedOutDoesNotMoveTheMountAgain) {
  CameraWorld w(OneHouseAt({10.0f, 0.0f, 20.0f}));
  w.mount().SetPosition(engine::Vec3(3.0f, 28.0f, -10.0f));
  w.OfferFirstOrder();
  ExpectNear(w.mount().position(), {3.0f, 28.0f, -10.0f});
}

TEST(PanOutState, TheNextOrderPutsTheMountBackHomeAtOnceAndTheCameraUpTo50) {
  CameraWorldSetup setup = OneHouseAt({10.0f, 0.0f, 20.0f});
  setup.House({-5.0f, 0.0f, 10.0f});
  CameraWorld w(setup);
  w.OfferFirstOrder();
  w.orders().BeginOrder();
  w.Steps(120);
  CameraWorld::EnableInput();
  w.Steps(60);
  w.orders().GenerateNextOrder();
  EXPECT_STREQ(w.StateName(), "PanOutCameraState");
  ExpectNear(w.mount().position(), kHome);
  EXPECT_EQ(w.zoom().MinZoom(), 50.0f);
  w.Steps(60);
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), 50.0f, 1e-3f);
  ExpectNear(w.mount().position(), kHome);
}

}  // namespace
}  // namespace game::camera_test
