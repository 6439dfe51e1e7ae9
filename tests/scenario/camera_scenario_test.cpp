// The camera over map 1's first order, played through the shipped content as a player would: offered,
// begun through the order panel, handed over when the touch blocker comes down, then panned.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/run_sim.h"

namespace {

namespace fs = std::filesystem;

struct SimRun {
  int code = 0;
  std::string err;
  std::vector<nlohmann::json> dumps;  // the camera section of each `dump`, in script order
};

SimRun RunMapScript(const std::string& script) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("wf_camera_scenario_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string scriptPath = (dir / "camera.script").string();
  std::ofstream(scriptPath) << script;
  const std::string dataDir = (dir / "data").string();
  std::vector<const char*> argv{"wirefield-sim", "--content", WF_CONTENT_DIR,    "--data-dir",
                                dataDir.c_str(), "--script",  scriptPath.c_str()};
  std::ostringstream out, err;
  SimRun run;
  run.code = sim::RunSim(static_cast<int>(argv.size()), argv.data(), out, err);
  run.err = err.str();
  std::istringstream trace(out.str());
  for (std::string line; std::getline(trace, line);) {
    nlohmann::json record = nlohmann::json::parse(line);
    if (record["kind"] == "state") run.dumps.push_back(record["camera"]);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return run;
}

TEST(CameraScenario, FirstOrderOfMapOne) {
  SimRun run = RunMapScript(R"(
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
  ASSERT_EQ(run.dumps.size(), 5u);
  const auto x = [&](int i) { return run.dumps[i]["mount"][0].get<double>(); };
  const auto z = [&](int i) { return run.dumps[i]["mount"][2].get<double>(); };
  // The flight heads for the first house (X -6, Z 6) from the home position, keeping the mount's height.
  EXPECT_LT(x(1), x(0));
  EXPECT_GT(z(1), z(0));
  EXPECT_EQ(run.dumps[1]["mount"][1], run.dumps[0]["mount"][1]);
  EXPECT_LT(run.dumps[1]["zoom"].get<double>(), 50.0);
  // No jump when the default state takes over: the goal is where the flight ended.
  EXPECT_EQ(run.dumps[3]["mount"], run.dumps[2]["mount"]);
  EXPECT_LT(x(4), x(3) - 1.0);
  EXPECT_EQ(z(4), z(3));
}

}  // namespace
