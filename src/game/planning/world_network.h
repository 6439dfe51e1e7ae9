#pragma once
// The network as it stands in a world: the stations and poles a new pole can be dragged out of, and the
// ground the search keeps to.
#include <vector>

#include "game/planning/network_node.h"
#include "game/planning/route_search.h"

namespace engine {
class World;
}
namespace game {
class ElectricPole;
class ElectricStation;
}  // namespace game

namespace solver {

/// A point of the network as it stands in the world, with what it takes to press it (not owned).
struct Feeder {
  NetworkNode node;
  game::ElectricStation* station = nullptr;
  game::ElectricPole* pole = nullptr;
};

/// The search's view of a station as if it were ready (used or not).
NetworkNode StationNode(game::ElectricStation& station);
/// Every ready station and every placed pole on the ground that can still feed, in the world's order.
std::vector<Feeder> Feeders(engine::World& world);
/// The search's view of them.
std::vector<NetworkNode> Nodes(const std::vector<Feeder>& feeders);
/// `roots` as they will be once `route` is played: its poles (all but the one that attaches) join as
/// planned nodes, a station that starts it leaves (a station starts one line), and a red pole that
/// feeds a red one can feed no other.
void ExtendNetwork(std::vector<NetworkNode>& roots, const Route& route);
/// Sets the limits' bounds to the ground (its colliders on the "Ground" layer), kept clear of the edge.
void GroundBounds(engine::World& world, SearchLimits& limits);

}  // namespace solver
