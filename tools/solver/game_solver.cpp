#include "tools/solver/game_solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_shape.h"
#include "engine/render/camera.h"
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
#include "game/persistence/save_data.h"
#include "game/persistence/save_data_writer.h"
#include "game/trees/interactive_tree.h"
#include "tools/solver/camera_pan.h"
#include "tools/solver/game_session.h"
#include "tools/solver/order_figures.h"
#include "game/planning/placement_probe.h"
#include "game/planning/route_search.h"
#include "game/planning/world_network.h"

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

// How far a play had got at the end of each of its orders: enough to play its first orders again from
// its script alone.
struct OrderEnd {
  std::size_t script = 0;      ///< the script's length
  std::size_t lineStarts = 0;  ///< the lines started from stations
  std::size_t banned = 0;      ///< the drags the game refused
  bool mapFinished = false;    ///< the order was its map's last
};

/// What a play leaves for a later play to take its first orders from.
struct PlayTrail {
  std::string script;
  std::vector<OrderFigures> figures;
  std::vector<OrderEnd> ends;
  std::vector<StationReservation> lineStarts;
  std::vector<BannedEdge> banned;
};

/// The first orders of an earlier play, replayed from its script instead of solved again.
struct Replayed {
  const PlayTrail* from = nullptr;
  std::size_t orders = 0;
};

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
    auto takes = [tree](engine::Collider* c) {
      return c && c->object().GetComponentInParent<game::InteractiveTree>() == tree;
    };
    // A press may come while a lesson holds the input: then again, after a pause.
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (attempt > 0 && !Step("seconds 1")) return false;
      PressPoint press = FindPress(
          session_,
          {base + engine::Vec3(0, 2.7f, 0), base + engine::Vec3(0, 1.5f, 0), base + engine::Vec3(0, 0.6f, 0)},
          takes);
      if (!press.point) return Fail("cannot press the tree " + tree->object().name() + ": " + press.error);
      if (!Step("press at " + WorldPoint(*press.point) + "\nframes 1\nrelease\nframes 1")) return false;
      if (tree->IsCut()) return true;
    }
    return Fail("could not cut the tree " + tree->object().name());
  }

  // Drags a pole of `type` out of `parent` to `ground`; the new pole, or null.
  game::ElectricPole* Drag(const Feeder& parent, PoleType type, engine::Vec3 ground) {
    auto* pool = world_.FindObjectOfType<game::ElectricPolePool>();
    if (!pool) return nullptr;
    if (!SetMode(PlantMode(type), ModeButton(type))) return nullptr;
    const std::int32_t before = pool->CurrentID();
    const engine::Vec3 at = parent.node.position;
    std::vector<engine::Vec3> points;
    for (float y :
         parent.station ? std::vector<float>{0.75f, 0.3f, 1.1f} : std::vector<float>{1.0f, 1.7f, 0.4f})
      points.push_back(at + engine::Vec3(0, y, 0));
    auto takes = [&parent](engine::Collider* c) {
      if (!c) return false;
      if (parent.station) return c->object().GetComponentInParent<game::ElectricStation>() == parent.station;
      return c->object().GetComponentInParent<game::ElectricPole>() == parent.pole;
    };
    // A press may come while a lesson holds the input: then again, after a pause.
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (attempt > 0 && !Step("seconds 1")) return nullptr;
      PressPoint press = FindPress(session_, points, takes);
      if (!press.point) {
        Fail("cannot press the station or pole " + std::to_string(parent.node.id) + ": " + press.error);
        return nullptr;
      }
      if (!Step("drag at " + WorldPoint(*press.point) + " to " + WorldPoint(ground) + " frames 20\nframes 1"))
        return nullptr;
      for (game::ElectricPole* p : pool->Poles())
        if (p->object().activeInHierarchy() && p->ID() > before && p->ParentID() == parent.node.id &&
            p->PlacedData())
          return p;
      if (pool->CurrentID() > before) break;  // the press took, the release did not place: no retry
    }
    if (pool->CurrentID() > before) {
      // The game refused the spot the probe accepted (the finger's point came back a little off): the
      // next search leaves it out.
      banned_.push_back({parent.node.id, ground});
      return nullptr;
    }
    Fail("no press reached the station or pole " + std::to_string(parent.node.id));
    return nullptr;
  }

  enum class Played { kDone, kReplan, kFailed };

  // Plays one route. A pole that does not end where the probe said (the finger's point comes back from
  // the screen a little off) leaves the network as it is for a new search.
  Played PlayRoute(const Route& route, const std::vector<Feeder>& feeders, game::Building& goal) {
    Feeder parent = feeders.at(static_cast<std::size_t>(route.steps.front().parent));
    for (const RouteStep& s : route.steps) {
      for (game::InteractiveTree* t : s.cuts)
        if (!Cut(t)) return Played::kFailed;
      if (!game::MoneyStats::Of(world_).HasEnoughMoney(parent.pole ? parent.pole->Cost()
                                                                   : parent.station->Cost())) {
        Fail("not enough money for the next pole");
        return Played::kFailed;
      }
      game::ElectricPole* placed = Drag(parent, s.type, s.ground);
      if (!placed) return error_.empty() ? Played::kReplan : Played::kFailed;
      if (s.attaches) return goal.IsBeingPowered() ? Played::kDone : Played::kReplan;
      if (placed->PlacedData()->IsInBuilding()) return Played::kReplan;
      parent = Feeder{};
      parent.pole = placed;
      parent.node.position = placed->transform().position();
      parent.node.type = placed->PoleType();
      parent.node.energy = placed->EnergyLevel();
      parent.node.id = placed->ID();
    }
    return Played::kReplan;
  }

  std::size_t PlacedPoles() {
    std::size_t n = 0;
    if (auto* pool = world_.FindObjectOfType<game::ElectricPolePool>())
      for (game::ElectricPole* p : pool->Poles())
        if (p->object().activeInHierarchy() && p->PlacedData()) ++n;
    return n;
  }

  int CutTrees() {
    int n = 0;
    for (game::InteractiveTree* t : world_.FindObjectsOfType<game::InteractiveTree>(true))
      if (t->IsCut()) ++n;
    return n;
  }

  SearchLimits Limits() {
    SearchLimits limits;
    limits.gridStep = options_.gridStep;
    limits.maxEdgeChecks = options_.maxEdgeChecks;
    limits.banned = banned_;
    GroundBounds(world_, limits);
    return limits;
  }

  // The houses of an order in the sequence to play them: the one whose routes, each planned on what the
  // ones before build, cost least in all. The cheapest house first can spend the energy or the one line
  // of a station that another house needs.
  std::vector<game::Building*> PlanOrder(const std::vector<game::Building*>& left) {
    if (left.size() < 2) return left;
    PlacementProbe probe(world_);
    const SearchLimits limits = Limits();
    std::vector<game::Building*> best, sequence;
    int bestCost = std::numeric_limits<int>::max();
    std::function<void(const std::vector<NetworkNode>&, const std::vector<game::InteractiveTree*>&, int)>
        walk = [&](const std::vector<NetworkNode>& roots, const std::vector<game::InteractiveTree*>& cuts,
                   int cost) {
          if (cost >= bestCost) return;
          if (sequence.size() == left.size()) {
            best = sequence;
            bestCost = cost;
            return;
          }
          for (game::Building* b : left) {
            if (std::find(sequence.begin(), sequence.end(), b) != sequence.end()) continue;
            auto route = FindRoute(probe, roots, *b, limits, cuts);
            if (!route) continue;
            std::vector<NetworkNode> grown = roots;
            ExtendNetwork(grown, *route);
            std::vector<game::InteractiveTree*> cut = cuts;
            for (const RouteStep& step : route->steps)
              cut.insert(cut.end(), step.cuts.begin(), step.cuts.end());
            sequence.push_back(b);
            walk(grown, cut, cost + route->cost);
            sequence.pop_back();
          }
        };
    walk(Nodes(Network()), {}, 0);
    return best.empty() ? left : best;
  }

  // The network less the stations kept for later orders of the map.
  std::vector<Feeder> Network() {
    std::vector<Feeder> out;
    for (Feeder& f : Feeders(world_)) {
      bool kept = false;
      for (const StationReservation& r : options_.reserved)
        kept = kept || (f.station && r.map == map_ && order_ < r.fromOrder &&
                        f.station->object().name() == r.station);
      if (!kept) out.push_back(f);
    }
    return out;
  }

  bool PlayOrder(int map, int orderIndex) {
    map_ = map;
    order_ = orderIndex;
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
    f.moneyBefore = game::MoneyStats::Of(world_).CurrentMoney();
    std::vector<game::Building*> left;
    for (game::Building* b : order->BuildingsToPower())
      if (b && !b->IsBeingPowered()) left.push_back(b);
    if (options_.figures) FigureOrder(world_, left, Limits(), f);
    if (options_.onOrderBegun) options_.onOrderBegun(world_, left, Limits(), map, orderIndex);
    left = PlanOrder(left);
    const std::size_t polesBefore = PlacedPoles();
    auto* pool = world_.FindObjectOfType<game::ElectricPolePool>();
    const std::int32_t firstNewId = pool ? pool->CurrentID() + 1 : 0;
    const int cutsBefore = CutTrees();
    int replans = 0;
    while (!left.empty()) {
      // The building whose cheapest route is cheapest goes first; the others then reuse its poles.
      std::vector<Feeder> feeders = Network();
      std::vector<NetworkNode> roots = Nodes(feeders);
      std::optional<Route> best;
      std::size_t bestIndex = 0;
      long checks = 0;
      bool limited = false;
      {
        PlacementProbe probe(world_);
        SearchLimits limits = Limits();
        // The planned house first; the others only when it has no route.
        for (std::size_t i = 0; i < left.size() && !best; ++i) {
          long n = 0;
          auto r = FindRoute(probe, roots, *left[i], limits, {}, &n);
          checks += std::min(n, limits.maxEdgeChecks);  // a search stops one test beyond its limit
          limited = limited || n > limits.maxEdgeChecks;
          if (r && (!best || r->cost < best->cost)) best = std::move(r), bestIndex = i;
        }
      }
      if (!best) {
        unreachable_ = Unreachable{left.front()->object().name(), map, orderIndex, checks, limited};
        return Fail("no route found to " + left.front()->object().name() + " (" + std::to_string(checks) +
                    " edges tested" + (limited ? ", the search's limit" : "") + ")");
      }
      game::Building* goal = left[bestIndex];
      session_.Comment(goal->object().name() + ": " + std::to_string(best->poles) + " poles, " +
                       std::to_string(best->cuts) + " cuts, " + std::to_string(best->cost));
      const Feeder& root = feeders.at(static_cast<std::size_t>(best->steps.front().parent));
      if (root.pole && root.pole->ID() < firstNewId) f.reuses = true;
      if (root.station) lineStarts_.push_back({map, orderIndex, root.station->object().name()});
      const Played played = PlayRoute(*best, feeders, *goal);
      if (played == Played::kFailed) return false;
      if (played == Played::kReplan) {
        if (++replans > 8) return Fail("the routes to " + goal->object().name() + " kept failing in play");
        session_.Comment("the play differed from the search: searching again");
        continue;
      }
      left.erase(left.begin() + static_cast<long>(bestIndex));
    }
    f.poles = static_cast<int>(PlacedPoles() - polesBefore);
    if (pool)
      for (game::ElectricPole* p : pool->Poles())
        if (p->object().activeInHierarchy() && p->PlacedData() && p->ID() >= firstNewId)
          ++f.polesByColour[static_cast<int>(p->PoleType())];
    f.cuts = CutTrees() - cutsBefore;
    f.moneyAfter = game::MoneyStats::Of(world_).CurrentMoney();
    f.cost = f.moneyBefore + f.reward - f.moneyAfter;
    mapFinished_ = oc->CompletedOrdersCount() == oc->OrderCount();
    if (!Step("frames 1\nexpect active UI/WinScreen true\nexpect money " + std::to_string(f.moneyAfter) +
              "\ntap UI/WinScreen/ContinueButton\nseconds 1"))
      return false;
    figures_.push_back(f);
    return true;
  }

  bool Run(const Replayed& replayed = {}) {
    long done = 0;
    int mapsDone = 0;
    const game::MapSequence maps = game::MapSequence::Of(world_);
    bool seenLast = false;
    int lastMap = -1, orderIndex = 0;
    if (replayed.orders > 0) {
      // The game is deterministic: the same steps bring it to the same state, without a search.
      const PlayTrail& p = *replayed.from;
      const OrderEnd& end = p.ends[replayed.orders - 1];
      if (!Step(p.script.substr(0, end.script))) return false;
      figures_.assign(p.figures.begin(), p.figures.begin() + static_cast<long>(replayed.orders));
      ends_.assign(p.ends.begin(), p.ends.begin() + static_cast<long>(replayed.orders));
      lineStarts_.assign(p.lineStarts.begin(), p.lineStarts.begin() + static_cast<long>(end.lineStarts));
      banned_.assign(p.banned.begin(), p.banned.begin() + static_cast<long>(end.banned));
      for (const OrderEnd& e : ends_) {
        scriptEnds_.push_back(e.script);
        if (e.mapFinished) ++mapsDone;
        if (options_.onOrder) options_.onOrder(++done);
      }
      for (const OrderFigures& f : figures_) seenLast = seenLast || f.map == maps.lastMap;
      lastMap = figures_.back().map;
      orderIndex = figures_.back().order;
      mapFinished_ = end.mapFinished;
    } else if (!Step("seconds 1")) {
      return false;
    }
    while (true) {
      if (!WaitForOrderPanel()) return false;
      int map = session_.SceneIndex();
      if (lastMap < 0 && map != options_.fromMap)
        return Fail("the new game began on map " + std::to_string(map) + ", not on map " +
                    std::to_string(options_.fromMap));
      if (map == maps.lastMap) seenLast = true;
      if (options_.orders == 0 && options_.maps == 0 && seenLast && map == maps.loopStart) break;
      if (map != lastMap) {
        orderIndex = Orders()->CompletedOrdersCount();
        lastMap = map;
      }
      ++orderIndex;
      if (!PlayOrder(map, orderIndex)) return false;
      ++done;
      scriptEnds_.push_back(session_.script().size());
      ends_.push_back({session_.script().size(), lineStarts_.size(), banned_.size(), mapFinished_});
      if (options_.onOrder) options_.onOrder(done);
      if (options_.orders > 0 && done >= options_.orders) break;
      if (mapFinished_ && options_.maps > 0 && ++mapsDone >= options_.maps) break;
    }
    return true;
  }

  std::vector<OrderFigures> figures_;
  std::vector<std::size_t> scriptEnds_;     ///< where each order's play ends in the script
  std::optional<Unreachable> unreachable_;  ///< the play ended on a house no route reaches
  int map_ = 0, order_ = 0;                 ///< the order being played
  bool mapFinished_ = false;                ///< the last order played was its map's last
  /// The lines started from stations: the map, the order that started it (in `fromOrder`), the station.
  std::vector<StationReservation> lineStarts_;

  PlayTrail Trail() const { return {session_.script(), figures_, ends_, lineStarts_, banned_}; }

 private:
  std::vector<OrderEnd> ends_;
  std::vector<BannedEdge> banned_;
  const SolveOptions options_;
  GameSession& session_;
  engine::World& world_;
  std::string error_;
};

}  // namespace

std::string StartSave(int fromMap, int money) {
  game::SaveData save(money);
  // Counts beyond a map's orders are limited to them when the map is restored: every order completed.
  constexpr std::int32_t kEveryOne = 1000;
  for (int slot = 0; slot + 1 < fromMap; ++slot) {
    save.SetCompletedOrdersByMapCount(slot, kEveryOne);
    save.SetFinishedTutorials(slot, kEveryOne);
  }
  return game::SaveDataWriter::Write(save).value_or(std::string());
}

SolveResult SolveGame(const SolveOptions& options) {
  // A house no route reaches may be one an earlier order of the map cut off by starting a line from a
  // station the house needed: the game is played again from the start with one such station kept for
  // the orders before it, and the keeping stays when the play then gets further.
  const std::string startSave = options.fromMap > 1 ? StartSave(options.fromMap, options.money) : "";
  int plays = 0;
  // One game at a time: the game keeps per-process state (the money ledger, the scene loader).
  auto play = [&](const SolveOptions& tried, const Replayed& replayed, PlayTrail& trail) {
    // Each play a new game in a fresh folder of its own.
    SessionOptions so;
    so.contentDir = tried.contentDir;
    so.dataDir = tried.dataDir / ("play" + std::to_string(++plays));
    so.startSave = startSave;
    GameSession session(so);
    Player player(tried, session);
    SolveResult result;
    result.ok = player.Run(replayed);
    result.error = player.error();
    result.script = session.script();
    result.orderScriptEnds = player.scriptEnds_;
    result.startSave = startSave;
    result.orders = player.figures_;
    result.maps = game::MapSequence::Of(session.world());
    if (!result.ok) result.unreachable = player.unreachable_;
    trail = player.Trail();
    return result;
  };
  SolveOptions kept = options;
  PlayTrail keptTrail;
  SolveResult best = play(kept, {}, keptTrail);
  for (int round = 0; round < 4 && !best.ok && best.unreachable; ++round) {
    const int map = best.unreachable->map, order = best.unreachable->order;
    std::vector<StationReservation> candidates;
    for (auto it = keptTrail.lineStarts.rbegin(); it != keptTrail.lineStarts.rend(); ++it)
      if (it->map == map && it->fromOrder < order) candidates.push_back({map, order, it->station});
    // A station kept on `map` changes nothing before the game first comes to it.
    Replayed replayed{&keptTrail, 0};
    while (replayed.orders < best.orders.size() && best.orders[replayed.orders].map != map) ++replayed.orders;
    bool better = false;
    for (const StationReservation& c : candidates) {
      SolveOptions tried = kept;
      tried.reserved.push_back(c);
      PlayTrail trail;
      SolveResult r = play(tried, replayed, trail);
      if (r.ok || r.orders.size() > best.orders.size()) {
        kept = std::move(tried);
        keptTrail = std::move(trail);
        best = std::move(r);
        better = true;
        break;
      }
    }
    if (!better) break;
  }
  return best;
}

}  // namespace solver
