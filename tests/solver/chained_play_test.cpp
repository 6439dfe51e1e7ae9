// The long play's chaining: the solved orders as they are, then the loop's lap again and again, each
// order's money check moved by what the laps before earned, and held at the game's most money.
#include "tools/solver/chained_play.h"

#include <gtest/gtest.h>

#include "game/economy/money_stats.h"

namespace solver {
namespace {

// A solved play of maps 1 to 5 and the loop once more, one order per map, each order's script a
// comment and its money check.
SolveResult Solved(int money, int reward, int cost) {
  SolveResult r;
  r.ok = true;
  r.maps = {.lastMap = 5, .loopStart = 3};
  for (int map : {1, 2, 3, 4, 5, 3, 4, 5}) {
    OrderFigures f;
    f.map = map;
    f.order = 1;
    f.reward = reward;
    f.cost = cost;
    f.moneyBefore = money;
    f.moneyAfter = money = money + reward - cost;
    r.script += "# map " + std::to_string(map) + "\nexpect money " + std::to_string(f.moneyAfter) + "\n";
    r.orderScriptEnds.push_back(r.script.size());
    r.orders.push_back(f);
  }
  return r;
}

TEST(ChainedPlay, TheLapRepeatsWithItsMoneyChecksMovedByWhatTheLapsBeforeEarned) {
  const SolveResult solved = Solved(5000, 500, 200);
  const ChainedPlay play = ChainLoop(solved, 12);
  ASSERT_TRUE(play.ok) << play.error;
  ASSERT_EQ(play.moneyAfter.size(), 12u);
  for (std::size_t i = 0; i < play.moneyAfter.size(); ++i)
    EXPECT_EQ(play.moneyAfter[i], 5000 + 300 * static_cast<int>(i + 1));
  EXPECT_EQ(play.script.substr(0, solved.script.size()), solved.script);
  EXPECT_EQ(play.script.substr(solved.script.size()),
            "# loop lap 3\n# map 3\nexpect money 7700\n# map 4\nexpect money 8000\n# map 5\nexpect money "
            "8300\n# loop lap 4\n# map 3\nexpect money 8600\n");
  // Fewer orders than were solved: the first of them.
  const ChainedPlay few = ChainLoop(solved, 2);
  ASSERT_TRUE(few.ok);
  EXPECT_EQ(few.script, "# map 1\nexpect money 5300\n# map 2\nexpect money 5600\n");
}

TEST(ChainedPlay, MoneyStopsAtTheGamesMostAndAPlayWithoutAWholeLapIsRefused) {
  const int most = game::MoneyStats::kMaxMoney;
  // 900 more after each order: the most is reached at order 1,106.
  const ChainedPlay rich = ChainLoop(Solved(5000, 1000, 100), 1200);
  ASSERT_TRUE(rich.ok) << rich.error;
  EXPECT_EQ(rich.moneyAfter[1104], 5000 + 900 * 1105);
  EXPECT_EQ(rich.moneyAfter[1105], most);
  EXPECT_EQ(rich.moneyAfter[1199], most);
  EXPECT_NE(rich.script.find("expect money " + std::to_string(most) + "\n"), std::string::npos);

  // Orders whose money does not follow on from the one before cannot be chained.
  SolveResult broken = Solved(5000, 500, 200);
  broken.orders[3].moneyAfter += 1;
  EXPECT_FALSE(ChainLoop(broken, 10).ok);
  SolveResult noLap = Solved(5000, 500, 200);
  noLap.orders.resize(5);
  noLap.orderScriptEnds.resize(5);
  const ChainedPlay refused = ChainLoop(noLap, 10);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("no whole lap"), std::string::npos) << refused.error;
  SolveResult failed = Solved(5000, 500, 200);
  failed.ok = false;
  EXPECT_FALSE(ChainLoop(failed, 10).ok);
}

}  // namespace
}  // namespace solver
