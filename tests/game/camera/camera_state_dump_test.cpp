// The runner's camera section: what a script's `expect state /camera/...` reads.
#include <gtest/gtest.h>

#include "app/sim/state_dump.h"
#include "camera_world.h"

namespace game::camera_test {
namespace {

TEST(CameraStateDump, ShowsTheWorkingControllersMountZoomLimitsAndState) {
  CameraWorld w(CameraWorldSetup().Mount({1.5f, 28.0f, -30.0f}).Zoom(50.0f));
  sim::StateJson state = sim::DumpState(w.world());
  // Both limits read 50 although Build gives the zoom controller 5 and 12, because the pan-out
  // state has already replaced them during loading.
  EXPECT_EQ(state["camera"], sim::StateJson::parse(R"({"mount": [1.5, 28.0, -30.0], "zoom": 50.0,
      "minZoom": 50.0, "maxZoom": 50.0, "state": "PanOutCameraState"})"));
  CameraWorld::EnableInput();
  // The raise switches state and limits at once, so a fresh dump shows them without stepping a
  // frame.
  state = sim::DumpState(w.world());
  EXPECT_EQ(state["camera"]["state"], "DefaultCameraState");
  EXPECT_EQ(state["camera"]["maxZoom"], 12.0);
}

TEST(CameraStateDump, IsNullWithoutAnActiveController) {
  CameraWorld w;
  w.controller().SetEnabled(false);
  EXPECT_TRUE(sim::DumpState(w.world())["camera"].is_null());
  // Above, the controller exists but is disabled; unloading removes it altogether, and
  // w.controller() must not be used afterwards.
  w.UnloadMap();
  EXPECT_TRUE(sim::DumpState(w.world())["camera"].is_null());
}

}  // namespace
}  // namespace game::camera_test
