/*
 * Prices an order's houses in two passes of FindRoute over one shared probe and writes the sums
 * into the order's record. The first pass searches each house alone from a single station; the
 * second lifts the obstacles and lets the network grow from house to house. A sum is stored only
 * if no house was left without a route.
 */
#include "tools/solver/order_figures.h"

#include "engine/scene/object.h"
#include "engine/world.h"
#include "game/economy/building.h"
#include "game/network/electric_station.h"
#include "game/planning/placement_probe.h"
#include "game/planning/world_network.h"

namespace solver {

void FigureOrder(engine::World& world, const std::vector<game::Building*>& buildings,
                 const SearchLimits& limits, OrderFigures& f) {
  PlacementProbe probe(world);
  // Straight: from the nearest station that can feed the colour, along the line, nothing cut.
  int straight = 0;
  bool blocked = false;
  for (game::Building* b : buildings) {
    game::ElectricStation* nearest = nullptr;
    float best = 1e9f;
    for (game::ElectricStation* s : world.FindObjectsOfType<game::ElectricStation>()) {
      // A station of a higher pole type than the house still qualifies.
      if (!s->IsInit() || !s->object().activeInHierarchy() || s->PoleType() < b->PoleType()) continue;
      float d = glm::distance(s->transform().position(), b->transform().position());
      if (d < best) best = d, nearest = s;
    }
    if (!nearest) {
      blocked = true;
      continue;
    }
    NetworkNode root;
    root.position = nearest->transform().position();
    root.type = nearest->PoleType();
    root.isStation = true;
    root.targets = std::span<engine::Transform* const>(nearest->Targets());
    SearchLimits line = limits;
    line.allowCuts = false;
    // With a grid step of 0.5, candidates stay within 0.375 of the line.
    line.lineWidth = limits.gridStep * 0.75f;
    line.lineFrom = root.position;
    if (auto r = FindRoute(probe, {root}, *b, line))
      straight += r->cost;
    else
      blocked = true;
  }
  // Left empty when blocked, which Decision() counts as true.
  if (!blocked) f.straight = straight;
  // No obstacles: the buildings one after another, each reusing what the ones before would build.
  probe.RemoveObstacles();
  std::vector<NetworkNode> roots = Nodes(Feeders(world));
  int total = 0;
  bool all = true;
  for (game::Building* b : buildings) {
    auto r = FindRoute(probe, roots, *b, limits);
    if (!r) {
      all = false;
      break;
    }
    total += r->cost;
    // Makes the total depend on the sequence of `buildings`.
    ExtendNetwork(roots, *r);
  }
  // Also reached after a failed search, because the loop breaks instead of returning.
  probe.RestoreObstacles();
  if (all) f.obstacleFree = total;
  f.figured = true;
}

}  // namespace solver
