#pragma once
// The long play: a solved game through maps 1 to 5 and one lap of the loop (maps 3 to 5 again), then
// that lap played again and again until the orders wanted are done. Every lap starts the loop maps
// afresh, so the same steps play it; only the money the script checks after each order moves, by what
// the laps before earned.
#include <string>
#include <vector>

#include "tools/solver/game_solver.h"

namespace solver {

struct ChainedPlay {
  bool ok = false;
  std::string error;
  std::string script;
  std::vector<int> moneyAfter;  ///< the money the script checks after each order
};

/// `solved` must hold maps 1 to 5 and then maps 3 to 5 once more, each played to its end (SolveOptions
/// with `maps` 8), with its script's order ends. The script of the first `orders` orders.
ChainedPlay ChainLoop(const SolveResult& solved, long orders);

}  // namespace solver
