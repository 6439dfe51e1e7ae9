// The settings panel and the events the sound layer hears, played through the runner as a player
// plays: the first order of map 1 with a refused drop, then "start over" from the settings panel in the
// next start of the game, and the sound switch surviving a restart.
#include <gtest/gtest.h>

#include <map>

#include "save_scenario.h"

namespace save_scenario {
namespace {

// Map 1's first order, with a pole first dropped onto the station itself (refused) on the way.
const char* kFirstOrder = R"(
seconds 1
tap UI/OrderPanel/BeginButton
seconds 2.1
drag at world 0 0.75 0 to world 0.1 0 0.1 frames 20
drag at world 0 0.75 0 to world 0 0 2.8 frames 20
drag at world 0 1 2.8 to world -1.6 0 5.2 frames 20
drag at world -1.6 1 5.2 to world -4.2 0 6.0 frames 20
tap UI/ModePanel/Chainsaw/Button
press at world -3 1.5 3
frames 1
release
seconds 1.2
tap UI/ModePanel/Yellow/Button
drag at world -4.2 1 6.0 to world -6 0 6 frames 20
expect active UI/WinScreen true
tap UI/WinScreen/ContinueButton
seconds 1
)";

const char* kStartOver = R"(
seconds 1
expect state /save/record/_completedOrdersByMapCount [1]
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/InGamePanel/SettingsButton
expect active UI/Settings/Panel true
tap UI/Settings/Panel/Box/StartOverButton
expect active UI/Settings/Panel/Confirm true
tap UI/Settings/Panel/Confirm/Box/YesButton
seconds 2
expect scene 1
expect money 5000
expect active UI/OrderPanel true
)";

std::vector<Json> Args(const SimRun& run, const std::string& name) {
  std::vector<Json> out;
  for (const Json& r : run.Named("event", name)) out.push_back(r["args"]);
  return out;
}

TEST(SettingsScenario, EveryActionOfAnOrderIsANamedEventAndStartOverLeavesAFreshRecord) {
  Scratch scratch;
  SimRun first = RunGame(scratch, "first", kFirstOrder);
  ASSERT_EQ(first.code, 0) << first.err;
  // Five poles taken out (the refused one too), three planted, the fourth on the house.
  EXPECT_EQ(first.Named("event", "ElectricPole.PolePickedUp").size(), 5u);
  EXPECT_EQ(first.Named("event", "ElectricPole.PolePlaced").size(), 3u);
  EXPECT_EQ(Args(first, "InteractionController.MoveRefused"),
            std::vector<Json>{Json::parse(R"(["no_room"])")});
  EXPECT_EQ(first.Named("event", "InteractiveTree.TreeCut").size(), 1u);
  EXPECT_EQ(first.Named("event", "TreeBranches.FallStarted").size(), 1u);
  EXPECT_EQ(first.Named("event", "Building.BuildingPowered").size(), 1u);
  const std::vector<Json> clicks = Args(first, "Button.Clicked");
  ASSERT_FALSE(clicks.empty());
  EXPECT_EQ(clicks.front(), Json::parse(R"(["UI/OrderPanel/BeginButton"])"));
  ASSERT_EQ(SaveFile(scratch)["_completedOrdersByMapCount"], Json::parse("[1]"));

  SimRun again = RunGame(scratch, "again", kStartOver);
  ASSERT_EQ(again.code, 0) << again.err;
  // One write after the player confirmed, and it holds a fresh record, the same as the run's.
  const long startOver = again.IndexOf("save", "start_over");
  ASSERT_GE(startOver, 0);
  std::vector<long> writes = again.SaveWrites();
  std::erase_if(writes, [&](long w) { return w < startOver; });
  EXPECT_EQ(writes.size(), 1u);
  const Json file = SaveFile(scratch);
  EXPECT_EQ(file["_moneyCount"], 5000);
  EXPECT_EQ(file["_completedOrdersByMapCount"], Json::array());
  EXPECT_EQ(file["_placedPolesData_0"], Json::array());
  EXPECT_EQ(file["_finishedTutsData"], Json::array());
  EXPECT_EQ(again.state["save"]["record"], file);
  EXPECT_EQ(again.state["scene"], 1);
  // Map 1 came back from the start: every tree stands again.
  for (const Json& tree : again.state["trees"]) EXPECT_EQ(tree["cut"], false) << tree["path"];
}

TEST(SettingsScenario, SoundAndVibrationSwitchesSurviveARestart) {
  Scratch scratch;
  const char* kSwitchOff = R"(
seconds 1
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/InGamePanel/SettingsButton
tap UI/Settings/Panel/Box/SoundButton
tap UI/Settings/Panel/Box/VibrationButton
tap UI/Settings/Panel/Box/VibrationButton
tap UI/Settings/Panel/Box/CloseButton
expect active UI/Settings/Panel false
)";
  SimRun off = RunGame(scratch, "off", kSwitchOff);
  ASSERT_EQ(off.code, 0) << off.err;
  // The event the front-ends' feedback layer follows: the switches as they stand after each change.
  EXPECT_EQ(Args(off, "SettingsPanel.Changed"),
            (std::vector<Json>{Json::parse("[0,1]"), Json::parse("[0,0]"), Json::parse("[0,1]")}));

  SimRun next = RunGame(scratch, "next", R"(
seconds 1
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/InGamePanel/SettingsButton
)");
  ASSERT_EQ(next.code, 0) << next.err;
  std::map<std::string, std::string> labels;
  for (const Json& t : next.state["ui"]["texts"]) labels[t["path"]] = t["text"];
  EXPECT_EQ(labels["UI/Settings/Panel/Box/SoundButton/Label"], "SOUND: OFF");
  EXPECT_EQ(labels["UI/Settings/Panel/Box/VibrationButton/Label"], "VIBRATION: ON");
}

}  // namespace
}  // namespace save_scenario
