#pragma once
// The figures of an order that need searches of their own: the straight route from the nearest station
// and the cheapest play on the map without its obstacles.
#include <vector>

#include "tools/solver/game_solver.h"
#include "game/planning/route_search.h"

namespace engine {
class World;
}
namespace game {
class Building;
}

namespace solver {

/// Fills `straight` and `obstacleFree` of `f` for the houses `buildings`, on the network as it stands;
/// the world is left as it was.
void FigureOrder(engine::World& world, const std::vector<game::Building*>& buildings,
                 const SearchLimits& limits, OrderFigures& f);

}  // namespace solver
