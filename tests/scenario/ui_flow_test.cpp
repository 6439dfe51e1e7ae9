// Map 1 played through its UI as a player would, with the runner on the shipped content: accept the
// order, wait for the touch blocker, switch modes, drag the lines and cut the tree, see the win and
// summary panels with their texts, move on to the next order and, after the last, to map 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "in_process_run.h"

namespace {

using scenario::Json;
using scenario::RunShippedContent;
using scenario::SimRun;

// Map 1: the yellow station at the origin, House1 at (-6, 0, 6) and Tree1 at (-3, 0, 3) on the line
// between them. Presses on placed poles go to their tops.
const char* kFirstOrderScript = R"(
seconds 1
expect scene 1
expect active UI/OrderPanel true
expect active UI/InGamePanel false
expect active UI/ModePanel false
expect text UI/OrderPanel/Count "Order 0/3"
expect text UI/OrderPanel/Income "YOU WILL GET: 500"
tap UI/OrderPanel/BeginButton
expect active UI/OrderPanel false
expect active UI/InGamePanel true
expect active UI/ModePanel true
expect active UI/TouchBlocker true
expect active UI/ModePanel/Yellow/Bg true
expect active UI/ModePanel/Chainsaw/Bg false
expect text UI/InGamePanel/TopBar/Money 5000
expect text UI/InGamePanel/TopBar/Progress "Connected: 0/ 1"
expect text UI/InGamePanel/TopBar/Profit "Profit: +500"
# The blocker takes these: the chainsaw stays unselected and no line leaves the station.
tap UI/ModePanel/Chainsaw/Button
drag at world 0 0 0 to world -2 0 2 frames 20
expect active UI/ModePanel/Chainsaw/Bg false
expect money 5000
seconds 2
expect active UI/TouchBlocker false
drag at world 0 0 0 to world -2 0 2 frames 20
frames 2
expect money 4900
expect text UI/InGamePanel/TopBar/Money 4900
expect text UI/InGamePanel/TopBar/Profit "Profit: +400"
tap UI/ModePanel/Chainsaw/Button
expect active UI/ModePanel/Chainsaw/Bg true
expect active UI/ModePanel/Yellow/Bg false
press at world -3 0 3
frames 1
release
frames 1
expect text UI/InGamePanel/TopBar/Profit "Profit: +375"
tap UI/ModePanel/Yellow/Button
expect active UI/ModePanel/Yellow/Bg true
expect active UI/ModePanel/Chainsaw/Bg false
drag at world -2 1.5 2 to world -4 0 4 frames 20
frames 2
expect text UI/InGamePanel/TopBar/Profit "Profit: +275"
drag at world -4 1.5 4 to world -5 0 5 frames 20
frames 2
expect text UI/InGamePanel/TopBar/Progress "Connected: 1/ 1"
expect active UI/WinScreen true
expect active UI/Summary true
expect active UI/ModePanel false
expect active UI/InGamePanel true
# The summary and the running profit both count the last pole, and the reward only once.
expect text UI/Summary/Income "INCOME: 500"
expect text UI/Summary/Costs "COSTS: 325"
expect text UI/Summary/Profit "+ 175"
expect text UI/InGamePanel/TopBar/Profit "Profit: +175"
expect text UI/InGamePanel/TopBar/Money 5175
expect state /ui/panels/_winScreen/active true
tap UI/WinScreen/ContinueButton
expect active UI/WinScreen false
expect active UI/Summary false
expect active UI/InGamePanel false
expect active UI/OrderPanel true
expect text UI/OrderPanel/Count "Order 1/3"
expect text UI/OrderPanel/Income "YOU WILL GET: 800"
expect text UI/InGamePanel/TopBar/Progress "Connected: 0/ 2"
)";

TEST(UiFlow, FirstOrderOfMapOnePlayedThroughTheUi) {
  SimRun run = RunShippedContent(kFirstOrderScript);
  ASSERT_EQ(run.code, 0) << run.err;

  // The blocker holds input for exactly 2 s of game time from the frame the order was accepted.
  auto begun = run.Named("event", "OrderController.OrderBegun");
  auto input = run.Named("event", "UIManager.InputEnabled");
  ASSERT_EQ(begun.size(), 1u);
  ASSERT_EQ(input.size(), 2u);
  EXPECT_EQ(input[0]["args"], Json::parse("[false]"));
  EXPECT_EQ(input[0]["frame"], begun[0]["frame"]);
  EXPECT_EQ(input[1]["args"], Json::parse("[true]"));
  EXPECT_EQ(input[1]["frame"].get<long>() - input[0]["frame"].get<long>(), 120);

  std::vector<std::string> panels;
  for (const auto& r : run.records)
    if (r["kind"] == "ui")
      panels.push_back(r["name"].get<std::string>() + " " + r["panel"].get<std::string>());
  EXPECT_EQ(panels, (std::vector<std::string>{
                        "open UI/OrderPanel",     // first order offered
                        "close UI/OrderPanel",    // accepted
                        "open UI/InGamePanel",    //
                        "open UI/TouchBlocker",   //
                        "open UI/ModePanel",      //
                        "close UI/TouchBlocker",  // 2 s later
                        "open UI/WinScreen",      // the house is connected
                        "open UI/Summary",        //
                        "close UI/ModePanel",     //
                        "close UI/InGamePanel",   // next order offered
                        "close UI/Summary",       //
                        "close UI/WinScreen",     //
                        "open UI/OrderPanel",     //
                    }));
  EXPECT_EQ(run.Named("event", "OrderController.OrderCompleted").size(), 1u);

  // The blocked tap switched nothing; the two taps after it switched to the chainsaw and back.
  std::vector<Json> modes;
  for (const auto& r : run.Named("event", "InteractionController.InteractionModeSwitched"))
    modes.push_back(r["args"]);
  EXPECT_EQ(modes, (std::vector<Json>{Json::parse(R"(["TreeCut"])"), Json::parse(R"(["YellowPolePlant"])")}));
}

// After the last order of map 1 the continue button leads to map 2, whose first order is offered.
TEST(UiFlow, MapOnePlayedToTheEndLeadsToMapTwo) {
  std::string script = kFirstOrderScript;
  script += R"(
tap UI/OrderPanel/BeginButton
seconds 2.1
# House3 at (8, 0, 2), out of the first pole past the station.
drag at world -2 1.5 2 to world 0.8 0 2.9 frames 20
frames 2
drag at world 0.8 1.5 2.9 to world 3.6 0 2.2 frames 20
frames 2
drag at world 3.6 1.5 2.2 to world 6.4 0 2 frames 20
frames 2
drag at world 6.4 1.5 2 to world 7.6 0 2 frames 20
frames 2
expect text UI/InGamePanel/TopBar/Progress "Connected: 1/ 2"
expect active UI/WinScreen false
# House2 at (5, 0, 8), out of the second pole of that line.
drag at world 0.8 1.5 2.9 to world 2 0 5.5 frames 20
frames 2
drag at world 2 1.5 5.5 to world 4 0 7.5 frames 20
frames 2
expect active UI/WinScreen true
expect text UI/Summary/Income "INCOME: 800"
tap UI/WinScreen/ContinueButton
tap UI/OrderPanel/BeginButton
seconds 2.1
# House4 at (11.5, 0, 6.5) in a hedge, through the gap Tree9 at (9.6875, 0, 6.5) leaves when cut,
# out of the pole before House3.
tap UI/ModePanel/Chainsaw/Button
press at world 9.6875 1.5 6.5
frames 1
release
frames 1
tap UI/ModePanel/Yellow/Button
drag at world 6.4 1.5 2 to world 8 0 3.8 frames 20
frames 2
drag at world 8 1.5 3.8 to world 8.6 0 6.4 frames 20
frames 2
drag at world 8.6 1.5 6.4 to world 11.3 0 6.4 frames 20
frames 2
expect active UI/WinScreen true
expect text UI/Summary/Income "INCOME: 1000"
tap UI/WinScreen/ContinueButton
seconds 1
expect scene 2
expect state /scenes [0, 2]
expect active UI/OrderPanel true
expect text UI/OrderPanel/Count "Order 0/3"
expect state /ui/panels/_inGamePanel/active false
)";
  SimRun run = RunShippedContent(script);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.Named("event", "OrderController.OrderCompleted").size(), 3u);
  EXPECT_EQ(run.Named("event", "OrderController.AllOrdersCompleted").size(), 1u);
}

}  // namespace
