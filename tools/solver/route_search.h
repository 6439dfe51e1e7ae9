#pragma once
// The cheapest chain of new poles from the network to one building: a best-first search over money
// spent (A*), pole positions on a fine grid, every edge checked by the game's own rules through the
// placement probe before it is taken.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/common/game_types.h"
#include "tools/solver/network_node.h"

namespace game {
class Building;
class InteractiveTree;
}  // namespace game

namespace solver {

class PlacementProbe;

/// A drag the game refused although the probe accepted it: out of the node with that ID to that point.
struct BannedEdge {
  std::int32_t parentId = 0;
  engine::Vec3 ground{0.0f};
};

struct SearchLimits {
  float gridStep = 0.5f;                             ///< world units between candidate pole positions
  engine::Vec3 boundsMin{-50.0f}, boundsMax{50.0f};  ///< the ground: candidates stay inside
  long maxEdgeChecks = 200000;                       ///< edges tested before the search gives up
  bool allowCuts = true;
  /// Only candidates within this distance of the segment from `lineFrom` to the building (the straight
  /// route); negative: anywhere.
  float lineWidth = -1.0f;
  engine::Vec3 lineFrom{0.0f};
  /// With a line: the line bends once, at this point, on its way from `lineFrom` to the building.
  std::optional<engine::Vec3> lineBend;
  std::vector<BannedEdge> banned;
};

/// One new pole of a route, in the order they are dragged out.
struct RouteStep {
  int parent = -1;  ///< index into the roots for the first step, else -1 (the step before)
  game::PoleType type = game::PoleType::Yellow;
  engine::Vec3 ground{0.0f};    ///< where the finger lets go
  engine::Vec3 position{0.0f};  ///< where the pole stands
  float energy = 1.0f;
  std::vector<game::InteractiveTree*> cuts;  ///< trees to cut before this drag
  bool attaches = false;                     ///< the last step: attached to the building
};

struct Route {
  int cost = 0;  ///< poles and cuts, in money units
  int poles = 0;
  int cuts = 0;
  std::vector<RouteStep> steps;
  long edgeChecks = 0;
};

/// The cheapest route the search finds from any of `roots` to `goal`; none when there is none within
/// the limits. `alreadyCut` are trees the caller will have cut before the route is played.
/// `edgeChecks`, when given, receives the number of edges tested.
std::optional<Route> FindRoute(PlacementProbe& probe, const std::vector<NetworkNode>& roots,
                               game::Building& goal, const SearchLimits& limits,
                               const std::vector<game::InteractiveTree*>& alreadyCut = {},
                               long* edgeChecks = nullptr);

}  // namespace solver
