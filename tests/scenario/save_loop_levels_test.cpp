// Leaving map 5 after its last order: the saved state of maps 3, 4 and 5 is forgotten and the file is
// written once before map 3 is asked for; the money and the tutorial progress survive.
#include <gtest/gtest.h>

#include "save_scenario.h"

namespace save_scenario {
namespace {

Json Vec(double x, double y, double z) { return {{"x", x}, {"y", y}, {"z", z}}; }

// A placed yellow pole on open ground, fed from `source`.
Json Pole(int id, int parent, Json at, float energy, Json source) {
  Json left = source, right = source;
  left["x"] = source["x"].get<double>() - 0.4;
  right["x"] = source["x"].get<double>() + 0.4;
  left["y"] = right["y"] = 2.1;
  return {{"_poleType", 0},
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

// Maps 1 to 4 done, map 5 (three orders) with two of them done and three poles standing near the houses of
// its third order; maps 3 and 4 have saved trees and stations too.
Json PlayerOnMapFivesLastOrder() {
  Json pole1 = Pole(1, -10, Vec(8, 0, 0), 0.9f, Vec(-2, 0, -2));
  Json pole2 = Pole(2, 1, Vec(10, 0, -2), 0.8f, Vec(8, 0, 0));
  Json pole3 = Pole(3, 2, Vec(7, 0, -7), 0.7f, Vec(10, 0, -2));
  return {{"_moneyCount", 3000},
          {"_completedOrdersByMapCount", {OrderCount(1), OrderCount(2), OrderCount(3), OrderCount(4), 2}},
          {"_placedPolesData_2", {Pole(1, -10, Vec(-4, 0, 1), 1.0f, Vec(-2, 0, 0))}},
          {"_placedPolesData_4", {pole1, pole2, pole3}},
          {"_stationsData_2", {false, true}},
          {"_stationsData_4", {false, true, true}},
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
expect state /stations/1/canPlacePoles true
expect state /trees/0/cut true
expect state /trees/1/cut false
expect state /trees/2/cut true
tap UI/OrderPanel/BeginButton
seconds 2.1
drag at world 8 1 0 to world 9 0 2 frames 20
drag at world 10 1 -2 to world 11 0 -4 frames 20
drag at world 7 1 -7 to world 7 0 -9 frames 20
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
  // The money as the last move left it (three poles paid for, the reward in) survives, and map 3
  // starts with exactly that: the map change gives nothing back.
  EXPECT_EQ(file["_moneyCount"], 3000 - 300 + 1600);
  EXPECT_EQ(run.state["money"], file["_moneyCount"]);
  EXPECT_EQ(run.state["save"]["record"], file);
}

}  // namespace
}  // namespace save_scenario
