// What a player sees and keeps when an order's last move is made: the money, the profit and the summary
// through a loss with a removal on the way, and a station whose line ends at a house still used after
// the game is started again (on a small fixture map of its own).
#include <gtest/gtest.h>

#include "save_scenario.h"

namespace save_scenario {
namespace {

// Map 1's first order with 350 to spend: a pole, its removal, the line again, a tree cut, and the pole
// that runs the money out.
const char* kLoss = R"(
seconds 1
expect scene 1
expect money 350
tap UI/OrderPanel/BeginButton
seconds 2.1
drag at world 0 0.75 0 to world 0 0 2.8 frames 20
expect text UI/InGamePanel/TopBar/Profit "Profit: +400"
tap UI/ModePanel/Chainsaw/Button
press at world 0 1 2.8
frames 1
release
frames 1
expect money 350
expect text UI/InGamePanel/TopBar/Profit "Profit: +500"
tap UI/ModePanel/Yellow/Button
drag at world 0 0.75 0 to world 0 0 2.8 frames 20
drag at world 0 1 2.8 to world -1.6 0 5.2 frames 20
tap UI/ModePanel/Chainsaw/Button
press at world -3 1.5 3
frames 1
release
frames 1
expect money 125
expect text UI/InGamePanel/TopBar/Profit "Profit: +275"
expect active UI/LosePanel false
tap UI/ModePanel/Yellow/Button
drag at world -1.6 1 5.2 to world -4.2 0 6.0 frames 20
expect money 25
expect text UI/InGamePanel/TopBar/Money 25
expect text UI/InGamePanel/TopBar/Profit "Profit: +175"
expect active UI/LosePanel true
expect active UI/Summary true
expect text UI/Summary/Costs "COSTS: 425"
)";

TEST(OrderFigures, TheChargeThatRunsTheMoneyOutIsAmongTheLoseSummarysCosts) {
  Scratch scratch;
  PutSaveFile(scratch, {{"_moneyCount", 350}});
  SimRun run = RunGame(scratch, "loss", kLoss);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.Named("event", "MoneyStats.RunOutOfMoney").size(), 1u);
}

// A small fixture: map 5 with its second order made of a blue house one pole from the blue station and a
// red house one pole from the red station, everything else moved out of the way. The red line that
// completes the order ends at its house.
Json* Named(Json& list, const std::string& name) {
  for (Json& o : list)
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

fs::path WriteOneLineFixture(const Scratch& scratch) {
  const fs::path content = scratch.dir() / "content";
  fs::copy(WF_CONTENT_DIR, content, fs::copy_options::recursive);
  Json scene = Json::parse(ReadFile(content / "scenes/map5.json"));
  Json& objects = scene["objects"];
  auto place = [&](const std::string& root, const std::string& name, float x, float z) {
    Json* o = Named((*Named(objects, root))["children"], name);
    ASSERT_NE(o, nullptr) << root << "/" << name;
    (*o)["position"] = Json::array({x, 0, z});
  };
  place("Stations", "RedStation", 0, -4);
  place("Stations", "BlueStation", 4, -4);
  place("Buildings", "House6", 0, 4);  // red
  place("Buildings", "House3", 5, 1);  // blue
  // The trees and rocks stand in a row along the southern edge, the lakes and ponds off the ground.
  int i = 0;
  for (Json& t : (*Named(objects, "Trees"))["children"]) {
    t["position"] = Json::array({-19 + 0.7 * (i % 55), 0, -19.4 + i / 55});
    ++i;
  }
  i = 0;
  for (Json& r : (*Named(objects, "Obstacles"))["children"])
    r["position"] = Json::array({-16 + 3 * i++, 0, 17});
  // Water is every root on the obstacle layer, whatever the map calls it.
  for (Json& o : objects)
    if (o.value("layer", "") == "Obstacle") o["position"] = Json::array({0, -50, 0});
  Json& managers = (*Named(objects, "Managers"))["children"];
  for (Json& c : (*Named(managers, "OrderController"))["components"])
    if (c["type"] == "OrderController") {
      c["_orders"][1]["_buildingsToPower"] = Json::array({"Buildings/House3", "Buildings/House6"});
      c["_orders"][2]["_buildingsToPower"] = Json::array({"Buildings/House7", "Buildings/House8"});
      // The blue station stands from the start; the red one comes with the second order.
      for (Json& order : c["_orders"]) order.erase("_associatedStations");
      c["_orders"][1]["_associatedStations"] = Json::array({"Stations/RedStation"});
    }
  std::ofstream(content / "scenes/map5.json", std::ios::trunc) << scene.dump(1);
  return content;
}

const char* kSecondOrderOfTheFixture = R"(
seconds 1
expect scene 5
expect text UI/OrderPanel/Count "Order 1/3"
expect money 3000
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/ModePanel/Blue/Button
drag at world 4 0.75 -4 to world 5 0 0.6 frames 20
expect active Buildings/House3/HomeLight true
tap UI/ModePanel/Red/Button
drag at world 0 0.75 -4 to world 0 0 3.6 frames 30
expect active UI/WinScreen true
expect state /stations/2/canPlacePoles false
)";

const char* kNextStart = R"(
seconds 1
expect scene 5
expect text UI/OrderPanel/Count "Order 2/3"
expect money $MONEY
expect state /stations/2/canPlacePoles false
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/ModePanel/Red/Button
drag at world 0 0.75 -4 to world 3 0 -1 frames 20
expect money $MONEY
)";

TEST(OrderFigures, AStationWhoseLineEndsAtTheCompletingHouseIsStillUsedAfterARestart) {
  Scratch scratch;
  const fs::path content = WriteOneLineFixture(scratch);
  PutSaveFile(scratch, {{"_moneyCount", 3000},
                        {"_completedOrdersByMapCount",
                         {OrderCount(1), OrderCount(2), OrderCount(3), OrderCount(4), 1}},
                        {"_stationsData_4", {false, true, true}}});
  SimRun first = RunGame(scratch, "order", kSecondOrderOfTheFixture, content);
  ASSERT_EQ(first.code, 0) << first.err;
  const Json file = SaveFile(scratch);
  EXPECT_EQ(file["_stationsData_4"], Json::parse("[false, false, false]"));
  // The money in the file is the money the player had: every pole paid for, the reward in.
  EXPECT_EQ(file["_moneyCount"], first.state["money"]);

  SimRun next = RunGame(scratch, "next", Fill(kNextStart, {{"$MONEY", file["_moneyCount"].dump()}}), content);
  ASSERT_EQ(next.code, 0) << next.err;
}

}  // namespace
}  // namespace save_scenario
