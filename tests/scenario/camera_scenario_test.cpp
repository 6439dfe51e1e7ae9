// The camera over map 1's first order, played through the shipped content as a player would: offered,
// begun through the order panel, handed over when the touch blocker comes down, then panned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "in_process_run.h"

namespace {

// The camera section of each `dump` of the script, in script order.
std::vector<nlohmann::json> CameraDumps(const scenario::SimRun& run) {
  std::vector<nlohmann::json> dumps;
  for (const auto& record : run.records)
    if (record["kind"] == "state") dumps.push_back(record["camera"]);
  return dumps;
}

TEST(CameraScenario, FirstOrderOfMapOne) {
  scenario::SimRun run = scenario::RunShippedContent(R"(
seconds 1
expect scene 1
expect state /camera/state "PanOutCameraState"
expect state /camera/zoom 50
pinch 360 640 200 to 500 frames 10          # the offered order's view does not zoom
expect state /camera/zoom 50
dump
tap UI/OrderPanel/BeginButton
expect state /camera/state "BeginOrderCameraState"
expect state /camera/minZoom 5
seconds 1
dump
seconds 1.1                                 # the touch blocker is down
expect state /camera/state "DefaultCameraState"
expect state /camera/maxZoom 12
dump
frames 1
dump
drag 360 640 to 560 640 frames 10           # the map follows the finger to the right
seconds 1
dump
)");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<nlohmann::json> dumps = CameraDumps(run);
  ASSERT_EQ(dumps.size(), 5u);
  const auto x = [&](int i) { return dumps[i]["mount"][0].get<double>(); };
  const auto z = [&](int i) { return dumps[i]["mount"][2].get<double>(); };
  // The flight heads for the first house (X -6, Z 6) from the home position, keeping the mount's height.
  EXPECT_LT(x(1), x(0));
  EXPECT_GT(z(1), z(0));
  EXPECT_EQ(dumps[1]["mount"][1], dumps[0]["mount"][1]);
  EXPECT_LT(dumps[1]["zoom"].get<double>(), 50.0);
  // No jump when the default state takes over: the goal is where the flight ended.
  EXPECT_EQ(dumps[3]["mount"], dumps[2]["mount"]);
  EXPECT_LT(x(4), x(3) - 1.0);
  EXPECT_EQ(z(4), z(3));
}

}  // namespace
