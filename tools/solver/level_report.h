#pragma once
// The solver's figures as Markdown: one table per map, with the totals the level design is judged by.
#include <string>
#include <vector>

#include "tools/solver/game_solver.h"

namespace solver {

/// One section per map (the first visit of each map only), in the order played.
std::string LevelTables(const std::vector<OrderFigures>& orders);

}  // namespace solver
