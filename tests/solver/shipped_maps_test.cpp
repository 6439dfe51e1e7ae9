// Every shipped map solved from a new game and the solution replayed through the runner: each order
// completes and the money after each is what the solver predicted (the script's own money checks).
// Then a shorter long play: the loop of maps 3 to 5 played on to 100 orders and replayed the same way.
#include <gtest/gtest.h>

#include <set>

#include "solver_test_support.h"

namespace solver_test {
namespace {

TEST(ShippedMaps, EveryOrderOfMapsOneToFiveIsSolvedAndItsReplayEndsWithThePredictedMoney) {
  engine::testing::TempFolder dir;
  solver::SolveResult result = Solve(WF_CONTENT_DIR, dir.path() / "data", 0, false);
  ASSERT_TRUE(result.ok) << result.error;
  std::set<int> maps;
  for (const auto& f : result.orders) {
    maps.insert(f.map);
    EXPECT_EQ(f.moneyAfter, f.moneyBefore + f.reward - f.cost);
  }
  EXPECT_EQ(maps, (std::set<int>{1, 2, 3, 4, 5}));
  Replay replay = ReplayScript(result.script, WF_CONTENT_DIR);
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(replay.ordersCompleted, static_cast<int>(result.orders.size()));
}

TEST(ShippedMaps, AHundredOrdersOfTheLoopAreSolvedAndReplayed) {
  engine::testing::TempFolder dir;
  solver::SolveResult result = Solve(WF_CONTENT_DIR, dir.path() / "data", 100, false);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.orders.size(), 100u);
  Replay replay = ReplayScript(result.script, WF_CONTENT_DIR);
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(replay.ordersCompleted, 100);
}

}  // namespace
}  // namespace solver_test
