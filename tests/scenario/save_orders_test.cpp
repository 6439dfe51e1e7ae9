// Completed orders across two starts of the game: map 3 with two of its three orders played and saved,
// then restored as done, their houses lit without any announcement, the third order offered first.
#include <gtest/gtest.h>

#include "save_scenario.h"

namespace save_scenario {
namespace {

// Maps 1 and 2 are done, so the game goes on to map 3 during their set-up. Map 3 has three orders. There,
// order 1 (House1, across the river) is powered with a yellow line that walks to the ford and back,
// order 2 (House2, the blue house behind the lake) with a blue line cut through two woods.
const char* kTwoOrders = R"(
seconds 1
tap UI/OrderPanel/BeginButton
seconds 2.1
# The camera flew to House1 at (-9, 0, 5): swipe it back towards the station, then lay the line.
drag 222 300 to 222 640 frames 20
seconds 1.5
drag at world -5 0.75 -7 to world -4 0 -4.5 frames 20
drag at world -4 1 -4.5 to world -1.9885 0 -2.3149 frames 20
drag at world -1.9885 1 -2.3149 to world -0.364 0 0.1715 frames 20
drag at world -0.364 1 0.1715 to world -2.3756 0 2.3566 frames 20
drag at world -2.3756 1 2.3566 to world -5 0 3.5 frames 20
expect text UI/InGamePanel/TopBar/Progress "Connected: 0/ 1"
drag at world -5 1 3.5 to world -7.8091 0 4.4644 frames 20
frames 1
expect active UI/WinScreen true
tap UI/WinScreen/ContinueButton
expect text UI/OrderPanel/Count "Order 1/3"
tap UI/OrderPanel/BeginButton
seconds 2.1
# Swipe to the blue station; its line cuts through the wood before the ford and the one on the far shore.
tap UI/ModePanel/Blue/Button
drag 222 300 to 222 666 frames 61
seconds 1.5
drag at world 11 0.75 -11 to world 11 0 -5.03 frames 20
tap UI/ModePanel/Chainsaw/Button
press at world 6.27 2.7 -3.94
frames 1
release
press at world 8.1 2.7 -3.82
frames 1
release
press at world 9.37 2.7 -4.36
frames 1
release
tap UI/ModePanel/Blue/Button
drag at world 11 1 -5.03 to world 5.2127 0 -3.5645 frames 20
drag at world 5.2127 1 -3.5645 to world 1.5 0 1 frames 20
tap UI/ModePanel/Chainsaw/Button
press at world 5.46 2.7 5.16
frames 1
release
tap UI/ModePanel/Blue/Button
drag at world 1.5 1 1 to world 5.8923 0 5.0434 frames 20
tap UI/ModePanel/Chainsaw/Button
press at world 7.23 2.7 7.2
frames 1
release
press at world 6.44 2.7 6.08
frames 1
release
tap UI/ModePanel/Blue/Button
expect active UI/WinScreen false
drag at world 5.8923 1 5.0434 to world 9.1576 0 10.0413 frames 20
frames 1
expect active UI/WinScreen true
)";

const char* kNextStart = R"(
seconds 2
expect scene 3
expect text UI/OrderPanel/Count "Order 2/3"
expect active Buildings/House1/HomeLight true
expect active Buildings/House2/HomeLight true
expect active Buildings/House2/BoltSign false
expect active Buildings/House3 true
expect active Buildings/House3/HomeLight false
expect active Buildings/House3/BoltSign true
expect active Buildings/House4/HomeLight false
)";

TEST(SaveOrders, TwoOfThreeOrdersSavedAreDoneOnTheNextStartAndTheThirdComesFirst) {
  Scratch scratch;
  PutSaveFile(scratch,
              {{"_moneyCount", 5000}, {"_completedOrdersByMapCount", {OrderCount(1), OrderCount(2)}}});
  SimRun first = RunGame(scratch, "first", kTwoOrders);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.Named("event", "OrderController.OrderCompleted").size(), 2u);
  const Json saved = SaveFile(scratch);
  EXPECT_EQ(saved["_completedOrdersByMapCount"], Json({OrderCount(1), OrderCount(2), 2}));
  EXPECT_EQ(saved["_placedPolesData_2"].size(), 11u);

  SimRun next = RunGame(scratch, "next", kNextStart);
  ASSERT_EQ(next.code, 0) << next.err;
  // Maps 1 and 2 ask for their successor during set-up; map 3 then offers only its third order.
  EXPECT_EQ(next.Named("event", "OrderController.AllOrdersCompleted").size(), 2u);
  EXPECT_EQ(next.Named("event", "OrderController.OrderGenerated").size(), 1u);
  EXPECT_TRUE(next.Named("event", "Building.BuildingPowered").empty());
  EXPECT_TRUE(next.Named("event", "MoneyStats.PlayerPayed").empty());
  EXPECT_EQ(next.state["money"], saved["_moneyCount"]);
  EXPECT_EQ(next.state["poles"].size(), 11u);
  EXPECT_TRUE(next.SaveWrites().empty());
}

}  // namespace
}  // namespace save_scenario
