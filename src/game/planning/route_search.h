#pragma once
// The cheapest chain of new poles from the network to one building: a best-first search over money
// spent (A*), pole positions on a fine grid, every edge checked by the game's own rules through the
// placement probe before it is taken.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/common/game_types.h"
#include "game/planning/network_node.h"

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
  /// Routes dearer than this (poles and cuts, in money units) are not looked for; negative: any cost.
  int maxCost = -1;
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

/// The search of FindRoute as an object that can stop between two candidates and go on later, so that
/// a game can spread it over frames. It holds pointers into the world (the probe, the goal, the trees
/// and the roots' attachment points): the world must not lose them while the search lives.
class RouteSearch {
 public:
  enum class Status {
    Searching,  ///< not finished: call Advance again
    Found,      ///< route() is the cheapest route
    NoRoute,    ///< every candidate within the limits was tried: no route exists within them
    GaveUp,     ///< the edge checks ran out before an answer
  };

  RouteSearch(PlacementProbe& probe, std::vector<NetworkNode> roots, game::Building& goal,
              SearchLimits limits, std::vector<game::InteractiveTree*> alreadyCut = {});
  ~RouteSearch();
  RouteSearch(const RouteSearch&) = delete;
  RouteSearch& operator=(const RouteSearch&) = delete;

  /// Searches on while `goOn()` answers true (asked after every test the probe makes and every 64
  /// candidates; null: to the end). Returns where the search stands; once finished, further calls return the same.
  Status Advance(const std::function<bool()>& goOn = nullptr);
  Status status() const;
  /// The route once the status is Found.
  const std::optional<Route>& route() const;
  /// Edges tested so far.
  long edgeChecks() const;
  /// Tests the probe has made so far (edges and footprints): the search's costly steps.
  long probeCalls() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// The cheapest route the search finds from any of `roots` to `goal`; none when there is none within
/// the limits. `alreadyCut` are trees the caller will have cut before the route is played.
/// `edgeChecks`, when given, receives the number of edges tested.
std::optional<Route> FindRoute(PlacementProbe& probe, const std::vector<NetworkNode>& roots,
                               game::Building& goal, const SearchLimits& limits,
                               const std::vector<game::InteractiveTree*>& alreadyCut = {},
                               long* edgeChecks = nullptr);

}  // namespace solver
