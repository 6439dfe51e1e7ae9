// Completed orders across two starts of the game: map 3 with two of its three orders played and saved,
// then restored as done, their houses lit without any announcement, the third order offered first.
#include <gtest/gtest.h>

#include "save_scenario.h"

namespace save_scenario {
namespace {

// Maps 1 and 2 are done, so the game goes on to map 3 during their set-up. Map 3 has three orders. There,
// order 1 (House1) is powered with a yellow line over the ford, order 2 (House2 and House3) with yellow
// lines from blue poles across the river.
const char* kTwoOrders = R"(
seconds 2
expect scene 3
expect text UI/OrderPanel/Count "Order 0/3"
tap UI/OrderPanel/BeginButton
seconds 2.1
# The camera flew to House1 at (-8, 0, 8): swipe it back to the station, then lay the line west over
# the ford and back east.
drag 360 500 to 358 522 frames 2
seconds 5
drag at world -6 0.75 -12 to world -8 0 -10 frames 20
drag at world -8 1 -10 to world -8 0 -7 frames 20
drag at world -8 1 -7 to world -8 0 -4 frames 20
drag at world -8 1 -4 to world -9 0 -2 frames 20
drag at world -9 1 -2 to world -12 0 -2 frames 20
drag at world -12 1 -2 to world -15 0 -2 frames 20
drag at world -15 1 -2 to world -15 0 1 frames 20
drag at world -15 1 1 to world -13 0 3 frames 20
drag at world -13 1 3 to world -11 0 5 frames 20
expect text UI/InGamePanel/TopBar/Progress "Connected: 0/ 1"
drag at world -11 1 5 to world -8.7 0 7.3 frames 20
expect active UI/WinScreen true
tap UI/WinScreen/ContinueButton
expect text UI/OrderPanel/Count "Order 1/3"
tap UI/OrderPanel/BeginButton
seconds 2.1
# Swipe to the blue station; blue poles cross the river, yellow poles from them reach the houses.
drag 360 500 to 351 536 frames 2
seconds 5
tap UI/ModePanel/Blue/Button
drag at world 13 0.75 -13 to world 8 0 -10 frames 20
drag at world 8 1 -10 to world 8 0 -4 frames 20
drag at world 8 1 -4 to world 8 0 2 frames 20
tap UI/ModePanel/Yellow/Button
drag at world 8 1 2 to world 5 0 2 frames 20
drag at world 5 1 2 to world 4.7 0 4.3 frames 20
tap UI/ModePanel/Blue/Button
drag at world 8 1 2 to world 7 0 7 frames 20
tap UI/ModePanel/Yellow/Button
expect active UI/WinScreen false
drag at world 7 1 7 to world 7.3 0 10.3 frames 20
expect active UI/WinScreen true
)";

const char* kNextStart = R"(
seconds 2
expect scene 3
expect text UI/OrderPanel/Count "Order 2/3"
expect active Buildings/House1/HomeLight true
expect active Buildings/House2/HomeLight true
expect active Buildings/House3/HomeLight true
expect active Buildings/House3/BoltSign false
expect active Buildings/House4 true
expect active Buildings/House4/HomeLight false
expect active Buildings/House4/BoltSign true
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
  EXPECT_EQ(saved["_placedPolesData_2"].size(), 17u);

  SimRun next = RunGame(scratch, "next", kNextStart);
  ASSERT_EQ(next.code, 0) << next.err;
  // Maps 1 and 2 ask for their successor during set-up; map 3 then offers only its third order.
  EXPECT_EQ(next.Named("event", "OrderController.AllOrdersCompleted").size(), 2u);
  EXPECT_EQ(next.Named("event", "OrderController.OrderGenerated").size(), 1u);
  EXPECT_TRUE(next.Named("event", "Building.BuildingPowered").empty());
  EXPECT_TRUE(next.Named("event", "MoneyStats.PlayerPayed").empty());
  EXPECT_EQ(next.state["money"], saved["_moneyCount"]);
  EXPECT_EQ(next.state["poles"].size(), 17u);
  EXPECT_TRUE(next.SaveWrites().empty());
}

}  // namespace
}  // namespace save_scenario
