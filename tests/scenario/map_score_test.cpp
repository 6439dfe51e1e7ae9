// Par and stars as a player meets them: the order panel shows each order's par, the win panel each
// order's cost against it and, after the map's last order, the map's cost against the map's par with its
// stars; the progress view lists what was reached, and starting over clears it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "in_process_run.h"

namespace {

std::string Fixture(const char* name) {
  std::ifstream file(std::string(WF_FIXTURE_DIR "/sim/") + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(MapScore, ParOnTheOrderPanelCostAndStarsOnTheWinPanelAndTheProgressViewTillStartOver) {
  std::string script = R"(
seconds 1
expect text UI/OrderPanel/Par "Par 300"
)";
  script += Fixture("map1_played.script");
  // The map's last order: 1250 spent on map 1 against the solver's 1025 (300, 400, 325).
  script += R"(
expect text UI/WinScreen/Cost "Map cost 1250 · par 1025"
expect text UI/WinScreen/Stars "★☆☆"
tap UI/WinScreen/ContinueButton
seconds 1
expect scene 2
expect text UI/OrderPanel/Par "Par 300"
tap UI/OrderPanel/BeginButton
seconds 2.2
tap UI/InGamePanel/SettingsButton
tap UI/Settings/Panel/Box/ProgressButton
expect text UI/ProgressView/Panel/Box/Map1 "Map 1  ★☆☆  best 1250 · par 1025"
expect text UI/ProgressView/Panel/Box/Map2 "Map 2  not finished yet"
expect text UI/ProgressView/Panel/Box/Map3 ""
expect text UI/ProgressView/Panel/Box/Laps "Laps of maps 3-5: 0"
tap UI/ProgressView/Panel/Box/CloseButton
expect active UI/ProgressView/Panel false
tap UI/Settings/Panel/Box/StartOverButton
tap UI/Settings/Panel/Confirm/Box/YesButton
seconds 1
expect scene 1
tap UI/OrderPanel/BeginButton
seconds 2.2
tap UI/InGamePanel/SettingsButton
tap UI/Settings/Panel/Box/ProgressButton
expect text UI/ProgressView/Panel/Box/Map1 "Map 1  not finished yet"
expect text UI/ProgressView/Panel/Box/Map2 ""
)";
  scenario::SimRun run = scenario::RunShippedContent(script);
  ASSERT_EQ(run.code, 0) << run.err;
  auto scored = run.Named("event", "MapScore.MapScored");
  ASSERT_EQ(scored.size(), 1u);
  EXPECT_EQ(scored[0]["args"], scenario::Json::parse("[1250, 1025, 1]"));
  // Every change of the progress reached its own file, never the save file's.
  int writes = 0;
  for (const auto& r : run.Named("file", "write"))
    if (r.value("data_name", "") == "progress.json") writes += r.value("ok", false) ? 1 : 0;
  EXPECT_GE(writes, 4);
}

}  // namespace
