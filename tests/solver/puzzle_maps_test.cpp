// The solver on small maps whose cheapest play is known: each map is solved, its figures checked against
// the known answer, and the written script replayed through the runner.
#include <gtest/gtest.h>

#include "solver_test_support.h"

namespace solver_test {
namespace {

struct Case {
  const char* name;
  Puzzle puzzle;
  int cost;  // the cheapest money spent on poles and cuts
  int poles;
  int cuts;
  std::optional<int> straight;  // none: blocked
};

// A wall of trees, 0.9 apart (as wide as a tree), from x = -9 to 9 at z.
std::vector<Point> TreeWall(float z) {
  std::vector<Point> out;
  for (int i = -10; i <= 10; ++i) out.push_back({0.9f * static_cast<float>(i), z});
  return out;
}

Puzzle WithTrees(Point house, std::vector<Point> trees) {
  Puzzle p;
  p.house = house;
  p.trees = std::move(trees);
  return p;
}

Puzzle RiverOnlyBlueCrosses() {
  Puzzle p;
  p.house = {0, 8.5f};
  p.blueStation = Point{2, 1};
  p.water.push_back({{0, 4}, 36, 4});  // z from 2 to 6: wider than a yellow pole reaches
  return p;
}

TEST(PuzzleMaps, TheSolverFindsTheKnownCheapestPlayAndItsScriptReplays) {
  // The house is 5 units from the station: two yellow poles without obstacles, 200.
  const std::vector<Case> cases = {
      // The line is blocked by a wall too long to walk round: cutting one tree is cheapest.
      {"cut cheaper than a detour", WithTrees({0, 5}, TreeWall(2.5f)), 225, 2, 1, std::nullopt},
      // One tree on the line: two poles set beside it cost nothing more, a cut would.
      {"detour cheaper than a cut", WithTrees({0, 4.5f}, {{0, 2.25f}}), 200, 2, 0, std::nullopt},
      // Yellow cannot cross 4 units of water; blue from the blue station can, then yellow to the house,
      // along the straight line from the blue station, the nearer one.
      {"a river only blue crosses", RiverOnlyBlueCrosses(), 250, 2, 0, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempFolder dir;
    const fs::path content = dir.path() / "content";
    WritePuzzleContent(c.puzzle, content);
    solver::SolveResult result = Solve(content, dir.path() / "data", 1, true);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.orders.size(), 1u);
    const solver::OrderFigures& f = result.orders[0];
    EXPECT_EQ(f.cost, c.cost);
    EXPECT_EQ(f.poles, c.poles);
    EXPECT_EQ(f.cuts, c.cuts);
    EXPECT_EQ(f.straight, c.straight);
    EXPECT_EQ(f.moneyAfter, f.moneyBefore + f.reward - c.cost);
    Replay replay = ReplayScript(result.script, content);
    EXPECT_EQ(replay.code, 0) << replay.err;
    EXPECT_EQ(replay.ordersCompleted, 1);
  }
}

TEST(PuzzleMaps, AChainTooLongForYellowNeedsBlueAndFailsWithoutIt) {
  // 31.8 units: ten yellow poles, the most a yellow chain holds, reach 30 plus the house's own size.
  Puzzle p;
  p.yellowStation = {0, -15};
  p.house = {0, 16.8f};
  {
    engine::testing::TempFolder dir;
    WritePuzzleContent(p, dir.path() / "content");
    solver::SolveResult result = Solve(dir.path() / "content", dir.path() / "data", 1, false);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("no route"), std::string::npos) << result.error;
  }
  p.blueStation = Point{1.5f, -15};
  engine::testing::TempFolder dir;
  WritePuzzleContent(p, dir.path() / "content");
  solver::SolveResult result = Solve(dir.path() / "content", dir.path() / "data", 1, false);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.orders.size(), 1u);
  // Blue covers 6 units for 150 (25 a unit against yellow's 33): five blue poles and a yellow one.
  EXPECT_EQ(result.orders[0].cost, 850);
  EXPECT_NE(result.script.find("UI/ModePanel/Blue/Button"), std::string::npos);
  Replay replay = ReplayScript(result.script, dir.path() / "content");
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(replay.ordersCompleted, 1);
}

TEST(PuzzleMaps, AGameStartedOnALaterMapIsSolvedThereAndReplaysFromItsSaveFile) {
  engine::testing::TempFolder dir;
  solver::SolveOptions o;
  o.contentDir = WF_CONTENT_DIR;
  o.dataDir = dir.path() / "data";
  o.fromMap = 2;
  o.maps = 1;
  solver::SolveResult result = solver::SolveGame(o);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_FALSE(result.orders.empty());
  EXPECT_EQ(result.orders.front().moneyBefore, solver::kMoneyBeyondFirstMap);
  for (const auto& f : result.orders) EXPECT_EQ(f.map, 2);
  EXPECT_EQ(result.orderScriptEnds.size(), result.orders.size());
  EXPECT_EQ(result.orderScriptEnds.back(), result.script.size());
  Replay replay = ReplayScript(result.script, WF_CONTENT_DIR, result.startSave);
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(replay.ordersCompleted, static_cast<int>(result.orders.size()));
  // Without the save file the game begins on map 1 and the script's first money check fails.
  EXPECT_NE(ReplayScript(result.script, WF_CONTENT_DIR).code, 0);
}

}  // namespace
}  // namespace solver_test
