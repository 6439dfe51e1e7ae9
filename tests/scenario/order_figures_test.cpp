// What a player sees and keeps when an order's last move is made: the money, the profit and the summary
// through a loss with a removal on the way, and a station whose line ends at a house still used after
// the game is started again.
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

// Map 5's second order: the blue House3 (6, 0, 9) by way of one pole from the blue station (4, 0, 0),
// then the red House2 (0, 0, 12) straight from the red station (0, 0, 4), which completes the order.
const char* kSecondOrderOfMapFive = R"(
seconds 1
expect scene 5
expect text UI/OrderPanel/Count "Order 1/3"
expect money 3000
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/ModePanel/Blue/Button
drag at world 4 1 0 to world 5 0 5 frames 20
drag at world 5 1 5 to world 6 0 8.6 frames 20
expect active Buildings/House3/HomeLight true
tap UI/ModePanel/Red/Button
drag at world 0 1 4 to world 0 0 11.6 frames 30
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
drag at world 0 1 4 to world 4 0 6 frames 20
expect money $MONEY
)";

TEST(OrderFigures, AStationWhoseLineEndsAtTheCompletingHouseIsStillUsedAfterARestart) {
  Scratch scratch;
  PutSaveFile(scratch, {{"_moneyCount", 3000},
                        {"_completedOrdersByMapCount",
                         {OrderCount(1), OrderCount(2), OrderCount(3), OrderCount(4), 1}},
                        {"_stationsData_4", {false, true, true}}});
  SimRun first = RunGame(scratch, "order", kSecondOrderOfMapFive);
  ASSERT_EQ(first.code, 0) << first.err;
  const Json file = SaveFile(scratch);
  EXPECT_EQ(file["_stationsData_4"], Json::parse("[false, false, false]"));
  // The money in the file is the money the player had: every pole paid for, the reward in.
  EXPECT_EQ(file["_moneyCount"], first.state["money"]);

  SimRun next = RunGame(scratch, "next", Fill(kNextStart, {{"$MONEY", file["_moneyCount"].dump()}}));
  ASSERT_EQ(next.code, 0) << next.err;
}

}  // namespace
}  // namespace save_scenario
