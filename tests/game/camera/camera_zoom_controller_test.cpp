// Pinch and scroll zoom read from the touch and scroll state, the limits the states set, and the view
// offset that follows the height, on the real rig at 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "camera_world.h"

namespace game::camera_test {
namespace {

// The share of the remaining height one Zoom step covers at 60 frames per second.
const float kZoomShare = FrameShare(25.0f);

// Two fingers on a horizontal line through the screen's centre, `apart` pixels apart.
void PressTwo(CameraWorld& w, float apart) {
  w.Press({360.0f - apart / 2, 640.0f}, 0);
  w.Press({360.0f + apart / 2, 640.0f}, 1);
}
void MoveTwo(CameraWorld& w, float apart) {
  w.Move({360.0f - apart / 2, 640.0f}, 0);
  w.Move({360.0f + apart / 2, 640.0f}, 1);
}

struct InputCase {
  const char* name;
  std::function<void(CameraWorld&)> first;   // input of the first frame
  std::function<void(CameraWorld&)> second;  // input of the frame measured
  float step;                                // asked for in the frame measured; positive is closer
};

class ZoomInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(ZoomInput, OneFrameAsksForItsStep) {
  const InputCase& c = GetParam();
  CameraWorld w(CameraWorldSetup().Zoom(10.0f));
  w.zoom().SetClampValues(5.0f, 50.0f);
  if (c.first) c.first(w);
  w.Steps(1);
  ASSERT_NEAR(w.zoom().CurrentZoomValue(), 10.0f, 1e-5f);
  c.second(w);
  w.Steps(1);
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), 10.0f - c.step * kZoomShare, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ZoomInput,
    ::testing::Values(
        InputCase{"FingersSpreadFrom200To220", [](CameraWorld& w) { PressTwo(w, 200.0f); },
                  [](CameraWorld& w) { MoveTwo(w, 220.0f); }, 2.0f},
        InputCase{"FingersPinchedFrom220To200", [](CameraWorld& w) { PressTwo(w, 220.0f); },
                  [](CameraWorld& w) { MoveTwo(w, 200.0f); }, -2.0f},
        // Counted in screen pixels: on a phone of pixel ratio 3 the same pinch spans three times as many.
        InputCase{"FingersSpreadFrom600To620AtPixelRatio3",
                  [](CameraWorld& w) {
                    w.world().SetScreenSize(720, 1280, 3.0f);
                    PressTwo(w, 600.0f);
                  },
                  [](CameraWorld& w) { MoveTwo(w, 620.0f); }, 2.0f},
        InputCase{"TwoFingersHeldStill", [](CameraWorld& w) { PressTwo(w, 200.0f); }, [](CameraWorld&) {},
                  0.0f},
        InputCase{"OneFingerMovingIsNoPinch",
                  [](CameraWorld& w) {
                    w.Press({300.0f, 640.0f});
                  },
                  [](CameraWorld& w) {
                    w.Move({400.0f, 640.0f});
                  },
                  0.0f},
        InputCase{"ScrollUpOne", nullptr, [](CameraWorld& w) { w.world().input().Scroll(1.0f); }, 5.0f},
        InputCase{"ScrollDownOne", nullptr, [](CameraWorld& w) { w.world().input().Scroll(-1.0f); }, -5.0f},
        InputCase{"NoInput", nullptr, [](CameraWorld&) {}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZoomLimits, PanOutRaisesTheCameraTo50AndHoldsItAgainstPinches) {
  CameraWorld w(CameraWorldSetup().Mount({2.0f, 28.0f, -30.0f}).Zoom(10.0f));
  w.Steps(60);
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), 50.0f, 1e-4f);
  PressTwo(w, 100.0f);
  w.Steps(1);
  MoveTwo(w, 500.0f);
  w.Steps(1);
  w.world().input().Scroll(5.0f);
  w.Steps(1);
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), 50.0f, 1e-4f);
  ExpectNear(w.mount().position(), {2.0f, 28.0f, -30.0f});
  // Equal limits leave no span: the view offset stays at its zoomed-in end.
  EXPECT_FLOAT_EQ(w.controller().ViewOffset().y, -19.0f);
}

TEST(ZoomLimits, TheDefaultStatePullsTheCameraDownTo12AtTheZoomRate) {
  CameraWorld w(CameraWorldSetup().Zoom(50.0f));
  CameraWorld::EnableInput();
  ASSERT_EQ(w.zoom().MaxZoom(), 12.0f);
  float last = 50.0f;
  for (int frame = 1; frame <= 30; ++frame) {
    w.Steps(1);
    const float y = w.zoom().CurrentZoomValue();
    // About 42 % of the remaining distance every frame.
    EXPECT_NEAR(y, 12.0f + 38.0f * std::pow(1.0f - kZoomShare, static_cast<float>(frame)), 1e-3f) << frame;
    EXPECT_LT(y, last);
    EXPECT_GT(y, 12.0f);
    last = y;
  }
  w.Steps(30);
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), 12.0f, 1e-4f);
}

TEST(ZoomLimits, ACameraBelowTheLowerLimitRisesToIt) {
  CameraWorld w(CameraWorldSetup().Zoom(2.0f));
  CameraWorld::EnableInput();
  w.Steps(1);
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), 2.0f + 3.0f * kZoomShare, 1e-5f);
  w.world().input().Scroll(10.0f);
  w.Steps(60);
  EXPECT_NEAR(w.zoom().CurrentZoomValue(), 5.0f, 1e-4f);
}

TEST(ZoomLimits, SetZoomTakesOneSlowerStepTowardsAnAbsoluteHeightWithinTheLimits) {
  CameraWorld w;
  w.zoom().SetClampValues(5.0f, 50.0f);
  w.Steps(1);
  w.camera().SetLocalPosition(engine::Vec3(1.0f, 10.0f, 2.0f));
  w.zoom().SetZoom(40.0f);
  ExpectNear(w.camera().localPosition(), {1.0f, 10.0f + 30.0f * FrameShare(2.0f), 2.0f});
  w.camera().SetLocalPosition(engine::Vec3(1.0f, 10.0f, 2.0f));
  w.zoom().SetZoom(90.0f);
  ExpectNear(w.camera().localPosition(), {1.0f, 10.0f + 40.0f * FrameShare(2.0f), 2.0f});
}

struct OffsetCase {
  float min, max, height, viewOffsetY;
};

class ViewOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ViewOffset, FollowsTheHeightBetweenTheLimits) {
  const OffsetCase& c = GetParam();
  CameraWorld w;
  w.zoom().SetClampValues(c.min, c.max);
  w.camera().SetLocalPosition(engine::Vec3(0.0f, c.height, 0.0f));
  w.zoom().Zoom(0.0f);
  EXPECT_NEAR(w.controller().ViewOffset().y, c.viewOffsetY, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Heights, ViewOffset,
                         ::testing::Values(OffsetCase{5.0f, 50.0f, 27.5f, -21.0f},
                                           OffsetCase{50.0f, 50.0f, 50.0f, -19.0f},
                                           OffsetCase{5.0f, 12.0f, 5.0f, -19.0f},
                                           OffsetCase{5.0f, 12.0f, 8.5f, -21.0f},
                                           OffsetCase{5.0f, 12.0f, 12.0f, -23.0f}));

}  // namespace
}  // namespace game::camera_test
