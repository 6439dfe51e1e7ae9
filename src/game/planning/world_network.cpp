/*
 * Turns the live world into the plain nodes and bounds that the route search works on, and carries
 * a found route forward without touching the world. Feeders picks the stations and poles that can
 * still be dragged from, and Nodes strips them down to the search's roots. After a search,
 * ExtendNetwork edits that same root list, so the next search can start from the planned network.
 */
#include "game/planning/world_network.h"

#include "engine/physics/collider.h"
#include "engine/physics/world_shape.h"
#include "engine/scene/object.h"
#include "engine/world.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/electric_station.h"

namespace solver {
namespace {

// A pole of `parent`'s kind that feeds a pole of its own kind feeds no other of that kind (red).
bool FeedsItsOnlyOne(const NetworkNode& parent, game::PoleType child) {
  return child == parent.type && game::ElectricPole::KindOf(parent.type).feedsOneOfItsKind;
}

}  // namespace

NetworkNode StationNode(game::ElectricStation& s) {
  NetworkNode node;
  node.position = s.transform().position();
  node.type = s.PoleType();
  node.isStation = true;
  node.id = s.ID();
  // A view, not a copy: the node must not outlive the target list it points into.
  node.targets = std::span<engine::Transform* const>(s.Targets());
  return node;
}

std::vector<Feeder> Feeders(engine::World& world) {
  std::vector<Feeder> out;
  for (game::ElectricStation* s : world.FindObjectsOfType<game::ElectricStation>()) {
    if (!s->IsInit() || !s->CanPlacePoles() || s->ChildPole()) continue;
    Feeder f;
    f.station = s;
    f.node = StationNode(*s);
    out.push_back(f);
  }
  if (auto* pool = world.FindObjectOfType<game::ElectricPolePool>()) {
    for (game::ElectricPole* p : pool->Poles()) {
      if (!p->object().activeInHierarchy() || !p->PlacedData() || p->PlacedData()->IsInBuilding()) continue;
      // The search expands nothing below this level, so leaving these poles out loses no route.
      if (p->EnergyLevel() < game::ElectricPole::kLastPoleLevel) continue;
      Feeder f;
      f.pole = p;
      f.node.position = p->transform().position();
      f.node.type = p->PoleType();
      f.node.energy = p->EnergyLevel();
      f.node.canFeedOwnKind = p->CanPlacePoles();
      f.node.id = p->ID();
      f.node.targets = std::span<engine::Transform* const>(p->Targets());
      out.push_back(f);
    }
  }
  return out;
}

std::vector<NetworkNode> Nodes(const std::vector<Feeder>& feeders) {
  std::vector<NetworkNode> out;
  // Order is kept, so a route's first `parent` indexes the feeders as well.
  for (const Feeder& f : feeders) out.push_back(f.node);
  return out;
}

// With roots {station, pole} and a two-pole route from root 0 whose second pole attaches, the
// roots become {pole, first new pole}.
void ExtendNetwork(std::vector<NetworkNode>& roots, const Route& route) {
  if (route.steps.empty()) return;
  const auto first = static_cast<std::size_t>(route.steps.front().parent);
  // Copied, because the erase and the push_backs below would invalidate a reference.
  NetworkNode parent = roots.at(first);
  if (parent.isStation) {
    roots.erase(roots.begin() + static_cast<long>(first));
  } else if (FeedsItsOnlyOne(parent, route.steps.front().type)) {
    roots[first].canFeedOwnKind = false;
  }
  bool parentIsNew = false;
  for (const RouteStep& s : route.steps) {
    if (parentIsNew && FeedsItsOnlyOne(parent, s.type)) roots.back().canFeedOwnKind = false;
    // Checked after the flag above, since the attaching pole also uses up its parent's one feed.
    if (s.attaches) break;
    NetworkNode n;
    n.position = s.position;
    n.type = s.type;
    n.energy = s.energy;
    n.facing = parent.position;
    roots.push_back(n);
    parent = n;
    parentIsNew = true;
  }
}

void GroundBounds(engine::World& world, SearchLimits& limits) {
  const int ground = world.layers().ByName("Ground");
  bool any = false;
  engine::Aabb all;
  for (engine::Collider* c : world.FindObjectsOfType<engine::Collider>()) {
    if (c->object().layer() != ground) continue;
    engine::Aabb b = engine::BoundsOf(c->ComputeWorldShape());
    all = any ? engine::Aabb{glm::min(all.min, b.min), glm::max(all.max, b.max)} : b;
    any = true;
  }
  if (!any) return;
  // Keep clear of the edge, where the ground ray may miss.
  limits.boundsMin = all.min + engine::Vec3(0.5f, 0.0f, 0.5f);
  limits.boundsMax = all.max - engine::Vec3(0.5f, 0.0f, 0.5f);
  // The search places its candidates at this height.
  limits.boundsMax.y = all.max.y;
}

}  // namespace solver
