// Map 1 played by dragging real power lines: the save file appears at the first completed order, the next
// start of the game restores that order, its poles, the cut tree and the money, and a restart forgets
// what was built after it.
#include <gtest/gtest.h>

#include "save_scenario.h"

namespace save_scenario {
namespace {

// The first order of map 1: three poles around the trees from the yellow station, a tree cut on the way,
// then the fourth pole dropped on House1. The file must not exist before the house is powered.
const char* kFirstOrder = R"(
seconds 1
expect scene 1
expect money 5000
expect state /save/file false
expect state /save/record/_moneyCount 5000
expect state /stations/0/canPlacePoles true
tap UI/OrderPanel/BeginButton
seconds 2.1
drag at world 0 0.75 0 to world 0 0 2.8 frames 20
drag at world 0 1 2.8 to world -1.6 0 5.2 frames 20
drag at world -1.6 1 5.2 to world -4.2 0 6.0 frames 20
tap UI/ModePanel/Chainsaw/Button
press at world -3 1.5 3
frames 1
release
frames 1
tap UI/ModePanel/Yellow/Button
expect state /trees/0/cut true
expect money 4675
expect state /save/file false
drag at world -4.2 1 6.0 to world -6 0 6 frames 20
expect active UI/WinScreen true
expect state /save/file true
expect money 5075
)";

TEST(SaveProgress, FirstCompletedOrderIsOneWriteOfEveryHandlersPartWhenItsStepEnds) {
  Scratch scratch;
  SimRun run = RunGame(scratch, "first", kFirstOrder);
  ASSERT_EQ(run.code, 0) << run.err;

  // One write, outside the release that completed the order: at the end of that frame, after the
  // completion and the win panel it opened, and after everything else the game did in the frame. The
  // first checkpoint has no earlier one to keep as the backup.
  const long completed = run.IndexOf("event", "OrderController.OrderCompleted");
  const long winOpened = run.IndexOf("ui", "open", completed);
  ASSERT_GE(completed, 0);
  const std::vector<long> writes = run.SaveWrites();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_FALSE(fs::exists(scratch.data() / "sd.json.bak"));
  for (long w : writes) {
    const Json& write = run.trace[static_cast<std::size_t>(w)];
    EXPECT_GT(w, winOpened);
    EXPECT_EQ(write["frame"], run.trace[static_cast<std::size_t>(completed)]["frame"]);
    EXPECT_EQ(write["ok"], true);
    for (std::size_t later = static_cast<std::size_t>(w) + 1; later < run.trace.size(); ++later) {
      const Json& r = run.trace[later];
      if (r["frame"] != write["frame"]) break;
      EXPECT_TRUE(r["kind"] == "file" || r["kind"] == "step" || r["kind"] == "state")
          << "the game went on after the checkpoint in its frame: " << r.dump();
    }
  }
  EXPECT_EQ(run.trace[static_cast<std::size_t>(winOpened)]["panel"], "UI/WinScreen");

  // The record holds the money as the move left it: the last pole paid for, the reward in.
  Json file = SaveFile(scratch);
  EXPECT_EQ(file["_moneyCount"], 5075);
  EXPECT_EQ(file["_completedOrdersByMapCount"], Json::parse("[1]"));
  ASSERT_EQ(file["_placedPolesData_0"].size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(file["_placedPolesData_0"][i]["_id"], i + 1);
  EXPECT_EQ(file["_placedPolesData_0"][3]["_isInBuilding"], true);
  // One flag per station and per tree of the map: the yellow station is used, the first tree cut.
  ASSERT_EQ(file["_stationsData_0"].size(), run.state["stations"].size());
  EXPECT_EQ(file["_stationsData_0"][0], false);
  ASSERT_EQ(file["_treeData_0"].size(), run.state["trees"].size());
  for (std::size_t i = 0; i < file["_treeData_0"].size(); ++i) EXPECT_EQ(file["_treeData_0"][i], i == 0) << i;
  EXPECT_EQ(file["_placedPolesData_1"], Json::array());
  // The file holds what the run holds in memory.
  EXPECT_EQ(run.state["save"]["record"], file);
}

// The next start: order 2 is offered first, and everything of order 1 is back. Two more poles (one of them
// powering House2) and a restart: the map returns to its last completed order.
const char* kNextStart = R"(
seconds 1
expect scene 1
expect money 5075
expect text UI/OrderPanel/Count "Order 1/$ORDERS"
expect active Buildings/House1/HomeLight true
expect active Buildings/House1/BoltSign false
expect state /stations/0/canPlacePoles false
expect state /trees/0/cut true
expect state /trees/1/cut false
dump
tap UI/OrderPanel/BeginButton
seconds 2.1
drag at world 0 1 2.8 to world 2.0 0 4.9 frames 20
drag at world 2.0 1 4.9 to world 4.0 0 6.9 frames 20
expect money 4875
expect active Buildings/House2/HomeLight true
expect text UI/InGamePanel/TopBar/Progress "Connected: 1/ 2"
tap UI/InGamePanel/RestartButton
tap UI/AreYouSure/YesButton
seconds 1.5
expect scene 1
expect money 5075
expect text UI/OrderPanel/Count "Order 1/$ORDERS"
expect active Buildings/House2/HomeLight false
expect state /trees/0/cut true
)";

std::vector<int> PoleIds(const Json& state) {
  std::vector<int> ids;
  for (const auto& p : state["poles"]) ids.push_back(p["id"].get<int>());
  return ids;
}

TEST(SaveProgress, NextStartRestoresTheRecordAndARestartForgetsWhatCameAfterIt) {
  Scratch scratch;
  ASSERT_EQ(RunGame(scratch, "first", kFirstOrder).code, 0);
  const Json saved = SaveFile(scratch);
  SimRun run = RunGame(scratch, "next", Fill(kNextStart, {{"$ORDERS", std::to_string(OrderCount(1))}}));
  ASSERT_EQ(run.code, 0) << run.err;

  // Restored silently: no building announced itself, and nothing was written by this run.
  EXPECT_EQ(run.Named("event", "Building.BuildingPowered").size(), 1u);
  EXPECT_GT(run.IndexOf("event", "Building.BuildingPowered"), run.IndexOf("step", "tap"));
  EXPECT_TRUE(run.SaveWrites().empty());
  EXPECT_EQ(SaveFile(scratch), saved);

  // At the start the poles were those of the file, with their saved records.
  const std::vector<Json> dumps = run.Named("state", "dump");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(PoleIds(dumps[0]), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(dumps[0]["poles"][3]["record"]["isInBuilding"], true);
  EXPECT_EQ(dumps[0]["poles"][0]["childCount"], 1);

  // After the restart the two poles placed since are gone, the saved four are back where they stood.
  EXPECT_EQ(PoleIds(run.state), (std::vector<int>{1, 2, 3, 4}));
  for (int i = 0; i < 4; ++i) {
    const Json& pole = run.state["poles"][i];
    const Json& record = saved["_placedPolesData_0"][i];
    EXPECT_NEAR(pole["position"][0].get<double>(), record["_polePosition"]["x"].get<double>(), 1e-4);
    EXPECT_NEAR(pole["position"][2].get<double>(), record["_polePosition"]["z"].get<double>(), 1e-4);
  }
  EXPECT_EQ(run.state["save"]["record"], saved);
}

// A player who deletes the save file to start over gets a fresh game, even with the backup still there;
// the first checkpoint of the new game then drops that backup, which is no checkpoint of it.
TEST(SaveProgress, DeletingTheSaveFileStartsAFreshGameWhateverBackupIsLeft) {
  Scratch scratch;
  ASSERT_EQ(RunGame(scratch, "first", kFirstOrder).code, 0);
  // The backup an earlier checkpoint left, and the file deleted.
  fs::rename(scratch.data() / "sd.json", scratch.data() / "sd.json.bak");
  SimRun run = RunGame(scratch, "again", kFirstOrder);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(SaveFile(scratch)["_completedOrdersByMapCount"], Json::parse("[1]"));
  EXPECT_FALSE(fs::exists(scratch.data() / "sd.json.bak"));
}

}  // namespace
}  // namespace save_scenario
