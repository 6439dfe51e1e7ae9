// Leaving map 5 after its last order: the saved state of maps 3, 4 and 5 is forgotten and the file is
// written once before map 3 is asked for; the money and the tutorial progress survive.
#include <gtest/gtest.h>

#include "save_scenario.h"

namespace save_scenario {
namespace {

Json Vec(double x, double y, double z) { return {{"x", x}, {"y", y}, {"z", z}}; }

// A placed pole of `type` (0 yellow, 1 blue, 2 red) on open ground, fed from `source`.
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

// Maps 1 to 4 done, map 5 (three orders) with two of them done and its third laid up to the last pole
// of each house: a yellow line from the yellow station round the fen to the west pocket, and a red line
// from the red station over the narrows whose second pole feeds a red pole short of the red house and a
// blue one short of the blue house. Maps 3 and 4 have saved trees and stations too.
Json PlayerOnMapFivesLastOrder() {
  Json poles = Json::array();
  const double yellowLine[][2] = {{-6.5, -21},      {-9.11, -19.59}, {-10.31, -16.87}, {-12, -15},
                                  {-14.93, -14.51}, {-17.5, -14.5},  {-19.12, -12.01}, {-19.37, -9.05}};
  Json source = Vec(-4, 0, -21);  // the yellow station
  int id = 0;
  for (const auto& p : yellowLine) {
    Json at = Vec(p[0], 0, p[1]);
    poles.push_back(Pole(id + 1, id == 0 ? -10 : id, at, 1.0f - 0.1f * static_cast<float>(id), source));
    source = at;
    ++id;
  }
  Json red1 = Vec(20.5, 0, -1.5), red2 = Vec(20.75, 0, 8.47);
  poles.push_back(Pole(9, -8, red1, 1.0f, Vec(15, 0, -4), 2));
  poles.push_back(Pole(10, 9, red2, 0.7f, red1, 2));
  poles.push_back(Pole(11, 10, Vec(11, 0, 8.5), 0.4f, red2, 2));
  poles.push_back(Pole(12, 10, Vec(18.81, 0, 14.11), 0.4f, red2, 1));
  return {{"_moneyCount", 3000},
          {"_completedOrdersByMapCount", {OrderCount(1), OrderCount(2), OrderCount(3), OrderCount(4), 2}},
          {"_placedPolesData_2", {Pole(1, -10, Vec(-4, 0, 1), 1.0f, Vec(-2, 0, 0))}},
          {"_placedPolesData_4", poles},
          {"_stationsData_2", {false, true}},
          {"_stationsData_4", {false, false, false}},
          {"_treeData_2", {true, false, false, false, false, false}},
          {"_treeData_3", {false, true}},
          {"_treeData_4", {true, false, true, false, false, false}},
          {"_finishedTutsData", {4, 4}}};
}

// The last pole of each house, a tree cut before two of them; the camera is swiped east for the blue
// house and back west and south for the yellow one.
const char* kLastOrderOfMapFive = R"(
seconds 1
expect scene 5
expect text UI/OrderPanel/Count "Order 2/3"
expect money 3000
expect state /stations/0/canPlacePoles false
expect state /stations/1/canPlacePoles false
expect state /stations/2/canPlacePoles false
expect state /trees/0/cut true
expect state /trees/1/cut false
expect state /trees/2/cut true
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/ModePanel/Chainsaw/Button
press at world 8.21 2.7 11.42
frames 1
release
frames 1
tap UI/ModePanel/Red/Button
drag at world 11 1 8.5 to world 5 0 14 frames 20
expect active Buildings/House6/HomeLight true
drag 600 640 to 414 640 frames 31
seconds 1
tap UI/ModePanel/Chainsaw/Button
press at world 19.1 2.7 17.52
frames 1
release
frames 1
tap UI/ModePanel/Blue/Button
drag at world 18.81 1 14.11 to world 19.79 0 20 frames 20
expect active Buildings/House8/HomeLight true
drag 60 640 to 660 640 frames 30
seconds 1.5
drag 60 640 to 660 640 frames 30
seconds 1.5
drag 360 200 to 360 700 frames 30
seconds 1.5
tap UI/ModePanel/Yellow/Button
drag at world -19.37 1 -9.05 to world -20.1 0 -6.17 frames 20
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
  // The money as the last move left it (a red, a blue and a yellow pole and two trees paid for, the
  // reward in) survives, and map 3 starts with exactly that: the map change gives nothing back.
  const int reward =
      MapComponent(5, "Managers/OrderController", "OrderController")["_orders"][2]["_winMoney"].get<int>();
  EXPECT_EQ(file["_moneyCount"], 3000 - (300 + 150 + 100 + 2 * 25) + reward);
  EXPECT_EQ(run.state["money"], file["_moneyCount"]);
  EXPECT_EQ(run.state["save"]["record"], file);
}

}  // namespace
}  // namespace save_scenario
