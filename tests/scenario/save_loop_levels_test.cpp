// Leaving map 5 after its last order: the saved state of maps 3, 4 and 5 is forgotten and the file is
// written once before map 3 is asked for; the money and the tutorial progress survive.
#include <gtest/gtest.h>

#include "save_scenario.h"

namespace save_scenario {
namespace {

Json Vec(double x, double y, double z) { return {{"x", x}, {"y", y}, {"z", z}}; }

// A placed pole of `type` (0 yellow, 1 blue) on open ground, fed from `source`.
Json Pole(int id, int parent, Json at, float energy, Json source, int type = 0) {
  Json left = source, right = source;
  left["x"] = source["x"].get<double>() - 0.4;
  right["x"] = source["x"].get<double>() + 0.4;
  left["y"] = right["y"] = 2.1;
  return {{"_poleType", type},
          {"_polePosition", at},
          {"_targetPositions", {left, right}},
          {"_energyLevel", energy},
          {"_childCount", 0},
          {"_isInBuilding", false},
          {"_id", id},
          {"_parentID", parent},
          {"_buildingTargetPos", Vec(0, 0, 0)},
          {"_isPlaced", true},
          {"_canPlace", true}};
}

// Maps 1 to 4 done, map 5 (three orders) with two of them done and a blue line from the blue station
// across the narrows, ending north of it near the houses of the third order; maps 3 and 4 have saved
// trees and stations too.
Json PlayerOnMapFivesLastOrder() {
  Json pole1 = Pole(1, -9, Vec(17, 0, -10), 1.0f, Vec(17, 0, -15.5), 1);
  Json pole2 = Pole(2, 1, Vec(17, 0, -4.5), 0.8f, Vec(17, 0, -10), 1);
  Json pole3 = Pole(3, 2, Vec(17, 0, -0.3), 0.6f, Vec(17, 0, -4.5), 1);
  Json pole4 = Pole(4, 3, Vec(16, 0, 5.5), 0.4f, Vec(17, 0, -0.3), 1);
  return {{"_moneyCount", 3000},
          {"_completedOrdersByMapCount", {OrderCount(1), OrderCount(2), OrderCount(3), OrderCount(4), 2}},
          {"_placedPolesData_2", {Pole(1, -10, Vec(-4, 0, 1), 1.0f, Vec(-2, 0, 0))}},
          {"_placedPolesData_4", {pole1, pole2, pole3, pole4}},
          {"_stationsData_2", {false, true}},
          {"_stationsData_4", {false, false, true}},
          {"_treeData_2", {true, false, false, false, false, false}},
          {"_treeData_3", {false, true}},
          {"_treeData_4", {true, false, true, false, false, false}},
          {"_finishedTutsData", {4, 4}}};
}

const char* kLastOrderOfMapFive = R"(
seconds 1
expect scene 5
expect text UI/OrderPanel/Count "Order 2/3"
expect money 3000
expect state /stations/0/canPlacePoles false
expect state /stations/1/canPlacePoles false
expect state /stations/2/canPlacePoles true
expect state /trees/0/cut true
expect state /trees/1/cut false
expect state /trees/2/cut true
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/ModePanel/Blue/Button
drag at world 16 1 5.5 to world 15.1 0 11.8 frames 20
tap UI/ModePanel/Yellow/Button
drag at world 16 1 5.5 to world 14 0 7 frames 20
drag at world 14 1 7 to world 13.2 0 7.8 frames 20
drag at world 14 1 7 to world 16.3 0 9.3 frames 20
expect active UI/WinScreen true
tap UI/WinScreen/ContinueButton
seconds 1
expect scene 3
expect text UI/OrderPanel/Count "Order 0/3"
expect state /poles []
expect state /stations/0/canPlacePoles true
expect state /trees/0/cut false
)";

TEST(SaveLoopLevels, LeavingMapFiveClearsMapsThreeToFiveAndWritesOnceBeforeMapThreeLoads) {
  Scratch scratch;
  PutSaveFile(scratch, PlayerOnMapFivesLastOrder());
  SimRun run = RunGame(scratch, "loop", kLastOrderOfMapFive);
  ASSERT_EQ(run.code, 0) << run.err;

  // One write at the completed order, then exactly one more: the clearing, in the frame the map's
  // orders ran out and before map 3 is loaded.
  const std::vector<long> writes = run.SaveWrites();
  ASSERT_EQ(writes.size(), 2u);
  // Maps 1 to 4 ran out of orders during their set-up; map 5's are the last to run out.
  const std::vector<Json> runOut = run.Named("event", "OrderController.AllOrdersCompleted");
  ASSERT_EQ(runOut.size(), 5u);
  const long allDone = run.LastIndexOf("event", "OrderController.AllOrdersCompleted");
  const long mapThreeLoaded = run.LastIndexOf("scene", "loaded");
  ASSERT_GE(mapThreeLoaded, 0);
  EXPECT_EQ(run.trace[static_cast<std::size_t>(mapThreeLoaded)]["index"], 3);
  const long clearing = writes.back();
  EXPECT_LT(writes[writes.size() - 2], allDone);
  EXPECT_GT(clearing, allDone);
  EXPECT_LT(clearing, mapThreeLoaded);
  EXPECT_EQ(run.trace[static_cast<std::size_t>(clearing)]["frame"],
            run.trace[static_cast<std::size_t>(allDone)]["frame"]);

  const Json file = SaveFile(scratch);
  EXPECT_EQ(file["_completedOrdersByMapCount"], Json({OrderCount(1), OrderCount(2), 0, 0, 0}));
  for (const char* key : {"_placedPolesData_2", "_placedPolesData_3", "_placedPolesData_4", "_stationsData_2",
                          "_stationsData_3", "_stationsData_4", "_treeData_2", "_treeData_3", "_treeData_4"})
    EXPECT_EQ(file[key], Json::array()) << key;
  EXPECT_EQ(file["_finishedTutsData"], Json::parse("[4, 4]"));
  // The money as the last move left it (four poles paid for, the reward in) survives, and map 3
  // starts with exactly that: the map change gives nothing back.
  EXPECT_EQ(file["_moneyCount"], 3000 - 450 + 2400);
  EXPECT_EQ(run.state["money"], file["_moneyCount"]);
  EXPECT_EQ(run.state["save"]["record"], file);
}

}  // namespace
}  // namespace save_scenario
