// Map 1's first order played with power lines through the runner, as a player would: lines dragged out
// of the station and a pole, a line blocked by a tree, the tree cut with the chainsaw, the last pole
// attached to the house; and a pole removed again with the chainsaw. Shipped content, real input steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "in_process_run.h"

namespace {

using scenario::Json;
using scenario::RunShippedContent;
using scenario::SimRun;

// The events of the ledger and the order, in the order raised, each with its arguments.
std::vector<std::string> MoneyAndOrderEvents(const std::vector<Json>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) {
    if (r["kind"] != "event") continue;
    const std::string name = r["name"];
    if (name == "MoneyStats.PlayerCharged" || name == "MoneyStats.PlayerPayed" ||
        name == "OrderController.OrderCompleted" || name == "Building.BuildingPowered")
      out.push_back(name + " " + r["args"].dump());
  }
  return out;
}

// Map 1: the yellow station at the origin, House1 at (-6, 0, 6), Tree1 at (-3, 0, 3) on the direct line
// between them. Presses on poles go to their tops, which no tree hides from the camera.
const char* kFirstOrderScript = R"(
seconds 1
expect scene 1
tap UI/OrderPanel/BeginButton
seconds 2.1
expect money 5000
# Out of the station: planted 2.8 units towards the house.
drag at world 0 0 0 to world -2 0 2 frames 20
frames 2
expect money 4900
expect state /stations/0/canPlacePoles false
# The next line would run through Tree1: the pole is not placed and costs nothing.
drag at world -2 1.5 2 to world -4 0 4 frames 20
frames 2
expect money 4900
expect state /poles/0/childCount 0
# Cut the tree with the chainsaw.
tap UI/ModePanel/Chainsaw/Button
press at world -3 0 3
frames 1
release
frames 1
expect money 4875
expect state /trees/0/cut true
tap UI/ModePanel/Yellow/Button
drag at world -2 1.5 2 to world -4 0 4 frames 20
frames 2
expect money 4775
# Near the house the pole attaches: it is charged, then the order is completed and paid.
drag at world -4 1.5 4 to world -5 0 5 frames 20
frames 2
expect money 5175
expect active Buildings/House1/HomeLight true
expect state /poles/2/record/isInBuilding true
# A pole attached to a house cannot be pressed: the chainsaw refunds nothing.
tap UI/WinScreen/ContinueButton
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/ModePanel/Chainsaw/Button
press at world -5 1 5
frames 1
release
frames 1
expect money 5175
expect state /poles/2/id 4
)";

TEST(PowerLineScenario, FirstOrderOfMapOneIsPlayedWithPolesAndATreeCut) {
  SimRun run = RunShippedContent(kFirstOrderScript);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(MoneyAndOrderEvents(run.records),
            (std::vector<std::string>{"MoneyStats.PlayerCharged [100]", "MoneyStats.PlayerCharged [25]",
                                      "MoneyStats.PlayerCharged [100]", "MoneyStats.PlayerCharged [100]",
                                      "Building.BuildingPowered [\"Buildings/House1\"]",
                                      "MoneyStats.PlayerPayed [500]", "OrderController.OrderCompleted []"}));
  EXPECT_EQ(run.state["money"], 5175);
  // The cancelled drag took ID 2, which is never issued again.
  ASSERT_EQ(run.state["poles"].size(), 3u);
  std::vector<int> ids, parents, children;
  for (const auto& p : run.state["poles"]) {
    ids.push_back(p["id"]);
    parents.push_back(p["parent"]);
    children.push_back(p["childCount"]);
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(parents, (std::vector<int>{-10, 1, 3}));
  EXPECT_EQ(children, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(run.state["poles"][2]["record"]["buildingTargetPos"], Json::parse("[-6.0, 1.6, 6.0]"));
}

// A line round the trees to a pole beside House1; the view swiped back, so that it looks at the house
// from further off; then a drag let go over the house's bolt sign. The ray through the finger meets the
// ground two units behind the house, where a pole would miss the house and be planted beside it; the
// pole goes to the house the finger is on and powers it.
const char* kReleaseOnTheRoofScript = R"(
seconds 1
tap UI/OrderPanel/BeginButton
seconds 2.1
drag at world 0 0 0 to world -1 0 2.7 frames 20
frames 2
drag at world -1 1.5 2.7 to world -1.5 0 5.5 frames 20
frames 2
drag at world -1.5 1.5 5.5 to world -4 0 7 frames 20
frames 2
expect money 4700
drag at 360 300 to 360 330 frames 5
seconds 3
drag at world -4 1.5 7 to world -6 3.2 6 frames 20
frames 2
expect money 5100
expect active Buildings/House1/HomeLight true
expect state /poles/3/record/isInBuilding true
)";

TEST(PowerLineScenario, ADragLetGoOverTheRoofOfAHouseInReachPowersIt) {
  SimRun run = RunShippedContent(kReleaseOnTheRoofScript);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.state["poles"].size(), 4u);
  EXPECT_EQ(run.state["poles"][3]["record"]["buildingTargetPos"], Json::parse("[-6.0, 1.6, 6.0]"));
}

const char* kRemovalScript = R"(
seconds 1
tap UI/OrderPanel/BeginButton
seconds 2.1
drag at world 0 0 0 to world -2 0 2 frames 20
frames 2
expect money 4900
tap UI/ModePanel/Chainsaw/Button
expect state /poles/0/id 1
press at world -2 1.5 2
frames 1
release
frames 1
expect money 5000
expect state /poles []
expect state /stations/0/canPlacePoles true
tap UI/ModePanel/Yellow/Button
drag at world 0 0 0 to world 2 0 -2 frames 20
frames 2
expect money 4900
expect state /poles/0/id 2
)";

TEST(PowerLineScenario, AChainsawPressRemovesAPoleRefundsItAndReadiesTheStation) {
  SimRun run = RunShippedContent(kRemovalScript);
  ASSERT_EQ(run.code, 0) << run.err;
  std::vector<Json> payments;
  for (const auto& r : run.records)
    if (r["kind"] == "event" && r["name"] == "MoneyStats.PlayerPayed") payments.push_back(r["args"]);
  EXPECT_EQ(payments, std::vector<Json>{Json::parse("[100]")});
}

// The phone takes the finger away mid-drag (a call, the notification shade): the pole being dragged
// goes back unplaced and uncharged, the camera stops following it, and the station is ready again.
const char* kCancelScript = R"(
seconds 1
tap UI/OrderPanel/BeginButton
seconds 2.1
press at world 0 0 0
frames 1
move at world -1 0 1
frames 1
move at world -2 0 2
frames 1
expect state /stations/0/child 1
cancel
frames 2
expect money 5000
expect state /stations/0/child null
expect state /stations/0/canPlacePoles true
expect state /poles []
drag at world 0 0 0 to world -2 0 2 frames 20
frames 2
expect money 4900
expect state /poles/0/id 2
)";

TEST(PowerLineScenario, ACancelledDragPutsThePoleBackAndStopsTheCameraFollowingIt) {
  SimRun run = RunShippedContent(kCancelScript);
  ASSERT_EQ(run.code, 0) << run.err;
  std::vector<Json> follows;
  for (const auto& r : run.records)
    if (r["kind"] == "event" && r["name"] == "InteractionController.InteractiveTargetTransformChanged")
      follows.push_back(r["args"]);
  ASSERT_EQ(follows.size(), 4u) << "begin and end of the cancelled drag, then of the placed one";
  EXPECT_NE(follows[0], Json::parse("[null]"));
  EXPECT_EQ(follows[1], Json::parse("[null]"));
}

}  // namespace
