// Every shipped map solved from a new game and the solution replayed through the runner: each order
// completes and the money after each is what the solver predicted (the script's own money checks).
// Then a shorter long play: maps 1 to 5 and the loop of maps 3 to 5 once more (24 orders), replayed the
// same way; the long soak (1,000 orders) is scripts/soak.sh.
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

TEST(ShippedMaps, TheLoopOfMapsThreeToFiveIsSolvedAgainAndReplayed) {
  engine::testing::TempFolder dir;
  constexpr long kOrders = 24;
  solver::SolveResult result = Solve(WF_CONTENT_DIR, dir.path() / "data", kOrders, false);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.orders.size(), static_cast<std::size_t>(kOrders));
  EXPECT_EQ(result.orders.back().map, 5);
  Replay replay = ReplayScript(result.script, WF_CONTENT_DIR);
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(replay.ordersCompleted, kOrders);
}

}  // namespace
}  // namespace solver_test
