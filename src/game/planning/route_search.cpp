#include "game/planning/route_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <queue>

#include "engine/physics/collider.h"
#include "engine/physics/world_shape.h"
#include "game/economy/building.h"
#include "game/economy/pole_stats.h"
#include "game/network/electric_pole.h"
#include "game/trees/interactive_tree.h"
#include "game/planning/flat_map.h"
#include "game/planning/placement_probe.h"

namespace solver {
namespace {

using game::PoleType;

// World units kept from the edges of the reach and of the building search.
constexpr float kMargin = 0.03f;

struct Node {
  NetworkNode net;
  int prev = -1;  // node this one hangs from; -1 for a root
  int root = -1;  // index into the roots, for roots
  int cost = 0;
  RouteStep step;  // the drag that made it (not for roots)
};

struct Candidate {
  int f = 0;
  int g = 0;
  long seq = 0;
  int from = 0;  // node index
  PoleType type = PoleType::Yellow;
  engine::Vec3 at{0.0f};
  int checked = -1;  // index into the checked edges once tested
  bool operator<(const Candidate& o) const {
    // std::priority_queue pops the largest: lowest f first, then the deeper (costlier) one, then FIFO.
    if (f != o.f) return f > o.f;
    if (g != o.g) return g < o.g;
    return seq > o.seq;
  }
};

std::uint64_t Key(int ix, int iz, PoleType type, float energy) {
  auto e = static_cast<std::uint64_t>(std::lround(std::max(0.0f, energy) * 10000.0f));
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 40) ^
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(iz) & 0xFFFFFu) << 20) ^ (e << 2) ^
         static_cast<std::uint64_t>(type);
}

// States and footprints are told apart at a quarter of the grid, so that the points on the edge of a
// pole's reach, which lie between the grid's points, keep their own.
int SpotIndex(float coordinate, float step) {
  const float q = std::min(step / 4.0f, 0.02f);
  return static_cast<int>(std::lround(coordinate / q));
}

std::uint64_t Key(engine::Vec3 at, float step, PoleType type, float energy) {
  return Key(SpotIndex(at.x, step), SpotIndex(at.z, step), type, energy);
}

// The distance on the ground, as hypotf gives it (the root of the squares in double precision, rounded
// once), without its cost.
float Flat(engine::Vec3 a, engine::Vec3 b) {
  const double dx = a.x - b.x, dz = a.z - b.z;
  return static_cast<float>(std::sqrt(dx * dx + dz * dz));
}

// Flat(a, b) <= limit (limit > 0), the root taken only within a millionth of the limit: the rounding
// to float moves the distance by far less.
bool FlatWithin(engine::Vec3 a, engine::Vec3 b, float limit) {
  const double dx = a.x - b.x, dz = a.z - b.z, d2 = dx * dx + dz * dz;
  const double lo = limit * (1.0 - 1e-6), hi = limit * (1.0 + 1e-6);
  if (d2 <= lo * lo) return true;
  if (d2 > hi * hi) return false;
  return Flat(a, b) <= limit;
}

// The shortest hop a pole is dragged: a distance below 0.3 is one at most the float just below it.
const float kBelowShortest = std::nextafter(0.3f, 0.0f);

// How far from its centre a pole can stand and still find the building: its farthest corner on the
// ground plus the search radius.
float GoalRadius(game::Building& goal) {
  float r = 0.0f;
  std::vector<engine::Collider*> colliders;
  goal.object().GetComponentsInChildren<engine::Collider>(colliders);
  const engine::Vec3 centre = goal.transform().position();
  for (engine::Collider* c : colliders) {
    engine::Aabb box = engine::BoundsOf(c->ComputeWorldShape());
    for (float x : {box.min.x, box.max.x})
      for (float z : {box.min.z, box.max.z}) r = std::max(r, std::hypot(x - centre.x, z - centre.z));
  }
  return r + game::ElectricPole::kBuildingSearchRadius;
}

// The farthest a chain hanging from a pole of `type` at `energy` can still reach, straight out at full
// reach every hop: no route beyond it exists.
float ChainReach(PoleType type, float energy) {
  if (energy < game::ElectricPole::kLastPoleLevel) return 0.0f;
  const float next = game::ElectricPole::NextEnergyLevel(type, energy);
  float best = 0.0f;
  const game::PoleKind& kind = game::ElectricPole::KindOf(type);
  for (const game::PoleKind& child : game::kPoleKinds)
    if (game::Feeds(kind, child)) best = std::max(best, child.reach + ChainReach(child.type, next));
  return best;
}

// The least money poles of the colours up to `top` can cover `distance` world units with, one of them
// of the colour `last` (the one that attaches), energy left aside: no route costs less. Tabled per
// twentieth of a unit, each entry for the distance rounded down, so it never overestimates.
class LeastCostTable {
 public:
  LeastCostTable(PoleType top, PoleType last) : top_(top), last_(last) {}

  int operator()(float distance) {
    if (distance <= 0.0f) return 0;
    if (static_cast<int>(last_) > static_cast<int>(top_)) return kNever;
    const auto i = static_cast<std::size_t>(distance * kPerUnit);
    while (table_.size() <= i) table_.push_back(Compute(static_cast<float>(table_.size()) / kPerUnit));
    return table_[i];
  }

  static constexpr int kNever = 1 << 28;

 private:
  static constexpr float kPerUnit = 20.0f;

  int Compute(float distance) const {
    const float x = distance - game::ElectricPole::ReachOf(last_);
    const int first = game::PoleStats::GetCost(last_);
    if (x <= 0.0f) return first;
    const float ry = game::ElectricPole::ReachOf(PoleType::Yellow);
    const float rb = game::ElectricPole::ReachOf(PoleType::Blue);
    const float rr = game::ElectricPole::ReachOf(PoleType::Red);
    const int py = game::PoleStats::GetCost(PoleType::Yellow);
    const int pb = game::PoleStats::GetCost(PoleType::Blue);
    const int pr = game::PoleStats::GetCost(PoleType::Red);
    const int maxRed = top_ == PoleType::Red ? static_cast<int>(std::ceil(x / rr)) : 0;
    int best = kNever;
    for (int nr = 0; nr <= maxRed; ++nr) {
      const float afterRed = std::max(0.0f, x - rr * static_cast<float>(nr));
      const int maxBlue = top_ != PoleType::Yellow ? static_cast<int>(std::ceil(afterRed / rb)) : 0;
      for (int nb = 0; nb <= maxBlue; ++nb) {
        const float left = std::max(0.0f, afterRed - rb * static_cast<float>(nb));
        const int ny = static_cast<int>(std::ceil(left / ry - 1e-5f));
        best = std::min(best, first + pr * nr + pb * nb + py * ny);
      }
    }
    return best;
  }

  PoleType top_, last_;
  std::vector<int> table_;
};

}  // namespace

struct RouteSearch::State {
  State(PlacementProbe& probe, std::vector<NetworkNode> roots, game::Building& goal, SearchLimits limits,
        std::vector<game::InteractiveTree*> alreadyCut)
      : probe(probe),
        roots(std::move(roots)),
        goal(goal),
        limits(std::move(limits)),
        alreadyCut(std::move(alreadyCut)),
        step(this->limits.gridStep),
        goalType(goal.PoleType()),
        goalAt(goal.transform().position()),
        goalRadius(GoalRadius(goal)),
        least{{PoleType::Yellow, goalType}, {PoleType::Blue, goalType}, {PoleType::Red, goalType}},
        groundY(this->limits.boundsMax.y) {
    for (std::size_t r = 0; r < this->roots.size(); ++r) {
      Node root;
      root.net = this->roots[r];
      root.root = static_cast<int>(r);
      nodes.push_back(root);
      Expand(static_cast<int>(nodes.size() - 1));
    }
  }

  PlacementProbe& probe;
  const std::vector<NetworkNode> roots;
  game::Building& goal;
  const SearchLimits limits;
  const std::vector<game::InteractiveTree*> alreadyCut;
  const float step;
  const PoleType goalType;
  const engine::Vec3 goalAt;
  const float goalRadius;
  LeastCostTable least[3];
  const float groundY;

  std::vector<Node> nodes;
  std::vector<EdgeCheck> checks;
  std::priority_queue<Candidate> open;
  FlatMap<int> bestPushed{1 << 14};
  // Per spot and colour, the cost and energy of every state taken: a state that costs no less and has
  // no more energy left can reach nothing those cannot, and is left out.
  FlatMap<std::vector<std::pair<int, float>>> closed{1 << 12};
  FlatMap<Footprint> footprints{1 << 12};
  long seq = 0, edgeChecks = 0, probeCalls = 0;
  Status status = Status::Searching;
  std::optional<Route> route;

  // A pole of `type` at `at`: what the poles still to come cost at least (they are of its colour or
  // cheaper ones, the last of the goal's).
  // `beyond`: how far the pole stands outside the goal's radius.
  int Heuristic(float beyond, PoleType type) {
    if (beyond <= 0.0f && type == goalType) return 0;
    return least[static_cast<int>(type)](std::max(beyond, 1e-3f));
  }

  bool OnLine(engine::Vec3 p) const {
    if (limits.lineWidth < 0.0f) return true;
    engine::Vec3 a{limits.lineFrom.x, 0, limits.lineFrom.z}, b{goalAt.x, 0, goalAt.z}, q{p.x, 0, p.z};
    const float w2 = limits.lineWidth * limits.lineWidth;
    if (!limits.lineBend) return engine::SegmentDistanceSquared(q, a, b) <= w2;
    const engine::Vec3 bend{limits.lineBend->x, 0, limits.lineBend->z};
    return engine::SegmentDistanceSquared(q, a, bend) <= w2 || engine::SegmentDistanceSquared(q, bend, b) <= w2;
  }

  bool Dominated(std::uint64_t spot, int g, float energy) {
    const auto* taken = closed.Find(spot);
    if (!taken) return false;
    for (const auto& [cost, left] : *taken)
      if (cost <= g && left >= energy - 1e-5f) return true;
    return false;
  }

  std::vector<game::InteractiveTree*> PathCuts(int n) const {
    std::vector<game::InteractiveTree*> cuts = alreadyCut;
    for (; n >= 0 && nodes[static_cast<std::size_t>(n)].prev >= 0; n = nodes[static_cast<std::size_t>(n)].prev)
      for (auto* t : nodes[static_cast<std::size_t>(n)].step.cuts) cuts.push_back(t);
    return cuts;
  }

  void Offer(int n, PoleType type, int price, float reach, float chainReach, float childEnergy,
             engine::Vec3 at) {
    const Node& node = nodes[static_cast<std::size_t>(n)];
    const engine::Vec3 p = node.net.position;
    if (at.x < limits.boundsMin.x || at.x > limits.boundsMax.x || at.z < limits.boundsMin.z ||
        at.z > limits.boundsMax.z)
      return;
    if (!FlatWithin(at, p, reach + 1e-4f) || FlatWithin(at, p, kBelowShortest) || !OnLine(at)) return;
    for (const BannedEdge& b : limits.banned)
      if (node.net.id != 0 && b.parentId == node.net.id && Flat(b.ground, at) < 0.05f) return;
    const float beyond = Flat(at, goalAt) - goalRadius;
    if (beyond > chainReach) return;
    int g = node.cost + price;
    const int kx = SpotIndex(at.x, step), kz = SpotIndex(at.z, step);
    // The state's own best first: it turns most candidates away with one lookup.
    const std::uint64_t key = Key(kx, kz, type, childEnergy);
    if (const int* pushed = bestPushed.Find(key); pushed && *pushed <= g) return;
    if (Dominated(Key(kx, kz, type, 0.0f), g, childEnergy)) return;
    *bestPushed.TryEmplace(key).first = g;
    const int h = Heuristic(beyond, type);
    if (h >= LeastCostTable::kNever) return;
    if (limits.maxCost >= 0 && g + h > limits.maxCost) return;
    open.push(Candidate{g + h, g, seq++, n, type, at, -1});
  }

  void Expand(int n) {
    // Nothing joins the nodes while they are offered.
    const Node& node = nodes[static_cast<std::size_t>(n)];
    std::vector<PoleType> types;
    float childEnergy = 1.0f;
    if (node.net.isStation) {
      types.push_back(node.net.type);
    } else {
      if (node.net.energy < game::ElectricPole::kLastPoleLevel) return;
      childEnergy = game::ElectricPole::NextEnergyLevel(node.net.type, node.net.energy);
      const game::PoleKind& kind = game::ElectricPole::KindOf(node.net.type);
      for (const game::PoleKind& child : game::kPoleKinds) {
        if (!game::Feeds(kind, child)) continue;
        if (child.type == kind.type && kind.feedsOneOfItsKind && !node.net.canFeedOwnKind) continue;
        types.push_back(child.type);
      }
    }
    const engine::Vec3 p = node.net.position;
    for (PoleType type : types) {
      const float reach = game::ElectricPole::ReachOf(type) - kMargin;
      const int price = game::PoleStats::GetCost(type);
      const float chainReach = ChainReach(type, childEnergy) + 0.5f;
      int x0 = static_cast<int>(std::ceil((std::max(p.x - reach, limits.boundsMin.x)) / step));
      int x1 = static_cast<int>(std::floor((std::min(p.x + reach, limits.boundsMax.x)) / step));
      int z0 = static_cast<int>(std::ceil((std::max(p.z - reach, limits.boundsMin.z)) / step));
      int z1 = static_cast<int>(std::floor((std::min(p.z + reach, limits.boundsMax.z)) / step));
      // The grid's points within the reach: per column, the rows of the circle's chord, a little wider
      // than the exact distance test in `Offer` lets through.
      const double r2 = (static_cast<double>(reach) + 2e-3) * (static_cast<double>(reach) + 2e-3);
      for (int ix = x0; ix <= x1; ++ix) {
        const double dx = static_cast<double>(static_cast<float>(ix) * step) - p.x;
        if (dx * dx > r2) continue;
        const double half = std::sqrt(r2 - dx * dx);
        const int lo = std::max(z0, static_cast<int>(std::ceil((p.z - half) / step)) - 1);
        const int hi = std::min(z1, static_cast<int>(std::floor((p.z + half) / step)) + 1);
        for (int iz = lo; iz <= hi; ++iz)
          Offer(n, type, price, reach, chainReach, childEnergy, {ix * step, groundY, iz * step});
      }
      // The edge of the reach, where the longest hops are, between the grid's points.
      const int around = static_cast<int>(std::ceil(2.0f * 3.14159265f * reach / step));
      for (int k = 0; k < around; ++k) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(k) / static_cast<float>(around);
        Offer(n, type, price, reach, chainReach, childEnergy,
              {p.x + reach * std::cos(a), groundY, p.z + reach * std::sin(a)});
      }
    }
  }

  void Finish(int n) {
    Route r;
    r.cost = nodes[static_cast<std::size_t>(n)].cost;
    r.edgeChecks = edgeChecks;
    for (int i = n; nodes[static_cast<std::size_t>(i)].prev >= 0; i = nodes[static_cast<std::size_t>(i)].prev) {
      Node& s = nodes[static_cast<std::size_t>(i)];
      const Node& up = nodes[static_cast<std::size_t>(s.prev)];
      s.step.parent = up.prev < 0 ? up.root : -1;
      r.steps.push_back(s.step);
      r.poles += 1;
      r.cuts += static_cast<int>(s.step.cuts.size());
    }
    std::reverse(r.steps.begin(), r.steps.end());
    route = std::move(r);
    status = Status::Found;
  }

  Status Advance(const std::function<bool()>& goOn) {
    int sinceAsked = 0;
    auto keepGoing = [&] {
      sinceAsked = 0;
      return !goOn || goOn();
    };
    while (status == Status::Searching) {
      if (open.empty()) {
        status = Status::NoRoute;
        break;
      }
      if (++sinceAsked >= 64 && !keepGoing()) break;
      Candidate c = open.top();
      open.pop();
      const Node& from = nodes[static_cast<std::size_t>(c.from)];
      const float childEnergy =
          from.net.isStation ? 1.0f : game::ElectricPole::NextEnergyLevel(from.net.type, from.net.energy);
      const std::uint64_t spot = Key(c.at, step, c.type, 0.0f);
      if (Dominated(spot, c.g, childEnergy)) continue;
      const engine::Vec3 at = c.at;
      if (c.checked < 0) {
        // Cheap first: the footprint alone, cached per cell and colour.
        auto [fp, fresh] = footprints.TryEmplace(spot);
        if (fresh) {
          *fp = probe.TestFootprint(c.type, at);
          ++probeCalls;
        }
        if (fp->blocked || (!limits.allowCuts && !fp->trees.empty()) || (fp->building && fp->building != &goal)) {
          if (fresh && !keepGoing()) break;
          continue;
        }
        if (++edgeChecks > limits.maxEdgeChecks) {
          status = Status::GaveUp;
          break;
        }
        ++probeCalls;
        EdgeCheck check = probe.TestEdge(from.net, c.type, at, PathCuts(c.from), limits.allowCuts);
        if (!check.ok || (check.building && check.building != &goal)) {
          if (!keepGoing()) break;
          continue;
        }
        if (check.building) {
          // The finger's point comes back from the screen a little off: keep clear of the search's edge.
          engine::Vec3 away = at - goalAt;
          away.y = 0.0f;
          if (glm::length(away) > 1e-4f) away = glm::normalize(away) * kMargin;
          ++probeCalls;
          if (probe.TestFootprint(c.type, at + away).building != &goal) {
            if (!keepGoing()) break;
            continue;
          }
        }
        const int withCuts = c.g + cutPrice * static_cast<int>(check.cuts.size());
        checks.push_back(std::move(check));
        c.checked = static_cast<int>(checks.size() - 1);
        if (withCuts > c.g) {
          c.f += withCuts - c.g;
          c.g = withCuts;
          c.seq = seq++;
          if (limits.maxCost < 0 || c.f <= limits.maxCost) open.push(c);
          if (!keepGoing()) break;
          continue;
        }
      }
      closed.TryEmplace(spot).first->emplace_back(c.g, childEnergy);
      EdgeCheck& check = checks[static_cast<std::size_t>(c.checked)];
      Node child;
      child.prev = c.from;
      child.cost = c.g;
      child.net.position = check.position;
      child.net.type = c.type;
      child.net.energy = childEnergy;
      child.net.facing = from.net.position;
      child.step.type = c.type;
      child.step.ground = at;
      child.step.position = check.position;
      child.step.energy = childEnergy;
      child.step.cuts = check.cuts;
      child.step.attaches = check.building == &goal;
      nodes.push_back(child);
      const int n = static_cast<int>(nodes.size() - 1);
      if (child.step.attaches) {
        Finish(n);
        break;
      }
      Expand(n);
      if (!keepGoing()) break;
    }
    return status;
  }

  static constexpr int cutPrice = game::InteractiveTree::kCutCost;
};

RouteSearch::RouteSearch(PlacementProbe& probe, std::vector<NetworkNode> roots, game::Building& goal,
                         SearchLimits limits, std::vector<game::InteractiveTree*> alreadyCut)
    : state_(std::make_unique<State>(probe, std::move(roots), goal, std::move(limits), std::move(alreadyCut))) {}

RouteSearch::~RouteSearch() = default;

RouteSearch::Status RouteSearch::Advance(const std::function<bool()>& goOn) { return state_->Advance(goOn); }
RouteSearch::Status RouteSearch::status() const { return state_->status; }
const std::optional<Route>& RouteSearch::route() const { return state_->route; }
long RouteSearch::edgeChecks() const { return state_->edgeChecks; }
long RouteSearch::probeCalls() const { return state_->probeCalls; }

std::optional<Route> FindRoute(PlacementProbe& probe, const std::vector<NetworkNode>& roots,
                               game::Building& goal, const SearchLimits& limits,
                               const std::vector<game::InteractiveTree*>& alreadyCut, long* checksOut) {
  RouteSearch search(probe, roots, goal, limits, alreadyCut);
  search.Advance();
  if (checksOut) *checksOut = search.edgeChecks();
  return search.route();
}

}  // namespace solver
