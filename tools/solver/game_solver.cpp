#include "tools/solver/game_solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/physics/collider.h"
#include "engine/physics/world_shape.h"
#include "engine/scene/object.h"
#include "engine/world.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_controller.h"
#include "game/economy/pole_stats.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/electric_station.h"
#include "game/network/interaction_controller.h"
#include "game/trees/interactive_tree.h"
#include "tools/solver/game_session.h"
#include "tools/solver/placement_probe.h"
#include "tools/solver/route_search.h"

namespace solver {
namespace {

using game::PoleType;

std::string WorldPoint(engine::Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "world %.4f %.4f %.4f", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

const char* ModeButton(PoleType type) {
  switch (type) {
    case PoleType::Blue:
      return "UI/ModePanel/Blue/Button";
    case PoleType::Red:
      return "UI/ModePanel/Red/Button";
    default:
      return "UI/ModePanel/Yellow/Button";
  }
}

game::InteractionMode PlantMode(PoleType type) { return static_cast<game::InteractionMode>(type); }

// A point of the network as it stands in the world, with what it takes to press it.
struct Feeder {
  NetworkNode node;
  game::ElectricStation* station = nullptr;
  game::ElectricPole* pole = nullptr;
};

std::vector<Feeder> Feeders(engine::World& world) {
  std::vector<Feeder> out;
  for (game::ElectricStation* s : world.FindObjectsOfType<game::ElectricStation>()) {
    if (!s->IsInit() || !s->CanPlacePoles() || s->ChildPole()) continue;
    Feeder f;
    f.station = s;
    f.node.position = s->transform().position();
    f.node.type = s->PoleType();
    f.node.isStation = true;
    f.node.id = s->ID();
    f.node.targets = std::span<engine::Transform* const>(s->Targets());
    out.push_back(f);
  }
  if (auto* pool = world.FindObjectOfType<game::ElectricPolePool>()) {
    for (game::ElectricPole* p : pool->Poles()) {
      if (!p->object().activeInHierarchy() || !p->PlacedData() || p->PlacedData()->IsInBuilding()) continue;
      if (p->EnergyLevel() < game::ElectricPole::kLastPoleLevel) continue;
      Feeder f;
      f.pole = p;
      f.node.position = p->transform().position();
      f.node.type = p->PoleType();
      f.node.energy = p->EnergyLevel();
      f.node.canFeedRed = p->CanPlacePoles();
      f.node.id = p->ID();
      f.node.targets = std::span<engine::Transform* const>(p->Targets());
      out.push_back(f);
    }
  }
  return out;
}

std::vector<NetworkNode> Nodes(const std::vector<Feeder>& feeders) {
  std::vector<NetworkNode> out;
  for (const Feeder& f : feeders) out.push_back(f.node);
  return out;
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
  limits.boundsMax.y = all.max.y;
}

class Player {
 public:
  Player(const SolveOptions& o, GameSession& s) : options_(o), session_(s), world_(s.world()) {}

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  const std::string& error() const { return error_; }

  bool Step(const std::string& lines) {
    if (auto e = session_.Play(lines)) return Fail(*e);
    return true;
  }

  game::OrderController* Orders() { return world_.FindObjectOfType<game::OrderController>(); }

  // Waits, in the script, until the order panel of a map is shown.
  bool WaitForOrderPanel() {
    for (int i = 0; i < 40; ++i) {
      if (session_.IsActive("UI/OrderPanel/BeginButton") && Orders() && Orders()->CurrentOrder()) return true;
      if (!Step("seconds 0.5")) return false;
    }
    return Fail("no order panel was shown on scene " + std::to_string(session_.SceneIndex()));
  }

  // A lesson may switch the input surface off for a while (a camera flight to show something): presses
  // then would be lost, or worse, held for ever. Waits until the surface takes input again.
  bool WaitForInput() {
    for (int i = 0; i < 40; ++i) {
      if (world_.FindObjectOfType<game::InteractionController>()) return true;
      if (!Step("seconds 0.5")) return false;
    }
    return Fail("the input surface stayed off");
  }

  bool SetMode(game::InteractionMode mode, const char* button) {
    auto* ic = world_.FindObjectOfType<game::InteractionController>();
    if (ic && ic->CurrentMode() == mode) return WaitForInput();
    // A frame for a lesson that starts on the switch to take the input surface.
    if (!Step(std::string("tap ") + button + "\nframes 1")) return false;
    if (ic && ic->CurrentMode() != mode)
      return Fail(std::string("the mode button did not switch: ") + button);
    return WaitForInput();
  }

  bool Cut(game::InteractiveTree* tree) {
    if (!tree || tree->IsCut()) return true;
    if (!SetMode(game::InteractionMode::TreeCut, "UI/ModePanel/Chainsaw/Button")) return false;
    const engine::Vec3 base = tree->transform().position();
    for (float y : {2.7f, 1.5f, 0.6f}) {
      if (!Step("press at " + WorldPoint(base + engine::Vec3(0, y, 0)) + "\nframes 1\nrelease\nframes 1"))
        return false;
      if (tree->IsCut()) return true;
    }
    return Fail("could not press the tree " + tree->object().name());
  }

  // Drags a pole of `type` out of `parent` to `ground`; the new pole, or null.
  game::ElectricPole* Drag(const Feeder& parent, PoleType type, engine::Vec3 ground) {
    auto* pool = world_.FindObjectOfType<game::ElectricPolePool>();
    if (!pool) return nullptr;
    if (!SetMode(PlantMode(type), ModeButton(type))) return nullptr;
    const std::int32_t before = pool->CurrentID();
    const engine::Vec3 at = parent.node.position;
    const std::vector<float> heights =
        parent.station ? std::vector<float>{0.75f, 0.3f, 1.1f} : std::vector<float>{1.0f, 1.7f, 0.4f};
    // A press may miss (something in front of the parent) or come while a lesson holds the input:
    // then another height, after a pause.
    for (std::size_t attempt = 0; attempt < 6; ++attempt) {
      if (attempt > 0 && !Step("seconds 1")) return nullptr;
      const float y = heights[attempt % heights.size()];
      if (!Step("drag at " + WorldPoint(at + engine::Vec3(0, y, 0)) + " to " + WorldPoint(ground) +
                " frames 20\nframes 1"))
        return nullptr;
      for (game::ElectricPole* p : pool->Poles())
        if (p->object().activeInHierarchy() && p->ID() > before && p->ParentID() == parent.node.id &&
            p->PlacedData())
          return p;
      if (pool->CurrentID() > before) break;  // the press took, the release did not place: no retry
    }
    Fail("the drag out of " + std::to_string(parent.node.id) + " to " + WorldPoint(ground) +
         " placed nothing");
    return nullptr;
  }

  // Plays one route; the money it cost.
  bool PlayRoute(const Route& route, const std::vector<Feeder>& feeders, game::Building& goal) {
    Feeder parent = feeders.at(static_cast<std::size_t>(route.steps.front().parent));
    for (const RouteStep& s : route.steps) {
      for (game::InteractiveTree* t : s.cuts)
        if (!Cut(t)) return false;
      if (!game::MoneyStats::HasEnoughMoney(parent.pole ? parent.pole->Cost() : parent.station->Cost()))
        return Fail("not enough money for the next pole");
      game::ElectricPole* placed = Drag(parent, s.type, s.ground);
      if (!placed) return false;
      if (s.attaches) {
        if (!goal.IsBeingPowered()) return Fail("the last pole did not power " + goal.object().name());
        return true;
      }
      parent = Feeder{};
      parent.pole = placed;
      parent.node.position = placed->transform().position();
      parent.node.type = placed->PoleType();
      parent.node.energy = placed->EnergyLevel();
      parent.node.id = placed->ID();
    }
    return Fail("a route ended before its building");
  }

  SearchLimits Limits() {
    SearchLimits limits;
    limits.gridStep = options_.gridStep;
    limits.maxEdgeChecks = options_.maxEdgeChecks;
    GroundBounds(world_, limits);
    return limits;
  }

  // The figures that need searches of their own, on the network as it stands before the order.
  void Figure(const std::vector<game::Building*>& buildings, OrderFigures& f) {
    PlacementProbe probe(world_);
    SearchLimits limits = Limits();
    // Straight: from the nearest station that can feed the colour, along the line, nothing cut.
    int straight = 0;
    bool blocked = false;
    for (game::Building* b : buildings) {
      game::ElectricStation* nearest = nullptr;
      float best = 1e9f;
      for (game::ElectricStation* s : world_.FindObjectsOfType<game::ElectricStation>()) {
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
      line.lineWidth = limits.gridStep * 0.75f;
      line.lineFrom = root.position;
      if (auto r = FindRoute(probe, {root}, *b, line))
        straight += r->cost;
      else
        blocked = true;
    }
    if (!blocked) f.straight = straight;
    // No obstacles: the buildings one after another, each reusing what the ones before would build.
    probe.RemoveObstacles();
    std::vector<NetworkNode> roots = Nodes(Feeders(world_));
    int total = 0;
    bool all = true;
    for (game::Building* b : buildings) {
      auto r = FindRoute(probe, roots, *b, limits);
      if (!r) {
        all = false;
        break;
      }
      total += r->cost;
      const NetworkNode& first = roots[static_cast<std::size_t>(r->steps.front().parent)];
      engine::Vec3 facing = first.position;
      if (first.isStation) roots.erase(roots.begin() + r->steps.front().parent);
      for (const RouteStep& s : r->steps) {
        if (s.attaches) break;
        NetworkNode n;
        n.position = s.position;
        n.type = s.type;
        n.energy = s.energy;
        n.facing = facing;
        facing = s.position;
        roots.push_back(n);
      }
    }
    probe.RestoreObstacles();
    if (all) f.obstacleFree = total;
    f.figured = true;
  }

  bool PlayOrder(int map, int orderIndex) {
    game::OrderController* oc = Orders();
    game::Order* order = oc ? oc->CurrentOrder() : nullptr;
    if (!order) return Fail("no current order");
    OrderFigures f;
    f.map = map;
    f.order = orderIndex;
    f.reward = order->WinMoney();
    f.buildings = static_cast<int>(order->BuildingsToPower().size());
    session_.Comment("map " + std::to_string(map) + ", order " + std::to_string(orderIndex));
    if (!Step("tap UI/OrderPanel/BeginButton\nseconds 2.1")) return false;
    f.moneyBefore = game::MoneyStats::CurrentMoney();
    std::vector<game::Building*> left;
    for (game::Building* b : order->BuildingsToPower())
      if (b && !b->IsBeingPowered()) left.push_back(b);
    if (options_.figures) Figure(left, f);
    while (!left.empty()) {
      // The building whose cheapest route is cheapest goes first; the others then reuse its poles.
      std::vector<Feeder> feeders = Feeders(world_);
      std::vector<NetworkNode> roots = Nodes(feeders);
      std::optional<Route> best;
      std::size_t bestIndex = 0;
      {
        PlacementProbe probe(world_);
        SearchLimits limits = Limits();
        for (std::size_t i = 0; i < left.size(); ++i) {
          auto r = FindRoute(probe, roots, *left[i], limits);
          if (r && (!best || r->cost < best->cost)) best = std::move(r), bestIndex = i;
        }
      }
      if (!best) return Fail("no route found to " + left.front()->object().name());
      game::Building* goal = left[bestIndex];
      session_.Comment(goal->object().name() + ": " + std::to_string(best->poles) + " poles, " +
                       std::to_string(best->cuts) + " cuts, " + std::to_string(best->cost));
      if (!PlayRoute(*best, feeders, *goal)) return false;
      f.poles += best->poles;
      f.cuts += best->cuts;
      left.erase(left.begin() + static_cast<long>(bestIndex));
    }
    f.moneyAfter = game::MoneyStats::CurrentMoney();
    f.cost = f.moneyBefore + f.reward - f.moneyAfter;
    if (!Step("frames 1\nexpect active UI/WinScreen true\nexpect money " + std::to_string(f.moneyAfter) +
              "\ntap UI/WinScreen/ContinueButton\nseconds 1"))
      return false;
    figures_.push_back(f);
    return true;
  }

  bool Run() {
    if (!Step("seconds 1")) return false;
    long done = 0;
    bool seenFive = false;
    int lastMap = -1, orderIndex = 0;
    while (true) {
      if (!WaitForOrderPanel()) return false;
      int map = session_.SceneIndex();
      if (map == 5) seenFive = true;
      if (options_.orders == 0 && seenFive && map == 3) break;
      if (map != lastMap) {
        orderIndex = Orders()->CompletedOrdersCount();
        lastMap = map;
      }
      ++orderIndex;
      if (!PlayOrder(map, orderIndex)) return false;
      ++done;
      if (options_.onOrder) options_.onOrder(done);
      if (options_.orders > 0 && done >= options_.orders) break;
    }
    return true;
  }

  std::vector<OrderFigures> figures_;

 private:
  const SolveOptions& options_;
  GameSession& session_;
  engine::World& world_;
  std::string error_;
};

}  // namespace

SolveResult SolveGame(const SolveOptions& options) {
  SolveResult result;
  SessionOptions so;
  so.contentDir = options.contentDir;
  so.dataDir = options.dataDir;
  GameSession session(so);
  Player player(options, session);
  result.ok = player.Run();
  result.error = player.error();
  result.script = session.script();
  result.orders = player.figures_;
  return result;
}

}  // namespace solver
