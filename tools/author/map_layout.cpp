/*
 * Works out where a map's objects lie on the ground and whether they fit together. GrowTrees adds
 * forest trees to the hand-placed ones, Footprints turns objects into named rectangles, and
 * CheckLayout tests those rectangles and then the orders' references. The last two take the trees
 * as an argument, so a caller grows them first and passes the same list on. The y of a Vec2 holds
 * world Z here.
 */
#include "map_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/platform/random.h"
#include "game/trees/poisson_disc_sampling.h"

namespace author {

// On each axis at most one difference is positive, the gap to the nearer side, and 0 wins between
// the sides. For a rectangle from 0 to 2 on both axes and the point (5, 6), the gaps are 3 and 4
// and the distance is 5.
float Footprint::DistanceTo(engine::Vec2 p) const {
  const float dx = std::max({min.x - p.x, 0.0f, p.x - max.x});
  const float dz = std::max({min.y - p.y, 0.0f, p.y - max.y});
  return std::sqrt(dx * dx + dz * dz);
}

Footprint Around(engine::Vec2 centre, engine::Vec2 half) { return {centre - half, centre + half}; }

namespace {

// Projects p onto the line and clamps t to the segment's ends. When a and b coincide, t stays 0,
// which avoids a division by zero and measures to the point a.
float DistanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const engine::Vec2 q = a + ab * t;
  return std::hypot(p.x - q.x, p.y - q.y);
}

// Positions are written to the scene with two decimals; trees are placed where they will stand.
float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }

Footprint Ground(const MapDescription& d) { return {-d.ground * 0.5f, d.ground * 0.5f}; }

}  // namespace

std::vector<Tree> GrowTrees(const MapDescription& d) {
  std::vector<Tree> trees = d.trees;
  // These are the bare colliders; the clearance is added in the distance test below.
  std::vector<Footprint> keepClear;  // grown by the clearance
  for (const House& h : d.houses) keepClear.push_back(Around(h.at, kHouseHalf));
  for (const Station& s : d.stations) keepClear.push_back(Around(s.at, kStationHalf));
  std::vector<Footprint> solid;  // a tree's footprint may not touch these
  for (const River& r : d.rivers) solid.push_back(Around(r.at, r.size * 0.5f));
  for (const Rock& r : d.rocks) solid.push_back(Around(r.at, kRockHalf));
  Footprint ground = Ground(d);
  // Grown trees keep half a unit between their collider and the ground's edge. Hand-placed trees
  // are already in the list and skip this test.
  ground.min += engine::Vec2(0.5f);
  ground.max -= engine::Vec2(0.5f);

  int forestIndex = 0;
  for (const Forest& f : d.forests) {
    engine::Random random(f.seed);
    // The sampler keeps a unit margin at the far edges; widen the region by it so that the whole area is
    // used, and map the sampler's corner to the area's minimum corner.
    const engine::Vec2 size = f.max - f.min + engine::Vec2(1.0f);
    const std::vector<engine::Vec2> points =
        game::PoissonDiscSampling::GeneratePoints(f.spacing, size, 30, random);
    // A second generator with its own seed, so thinning takes no draws from the sampler and a new
    // density leaves the candidate points where they were.
    engine::Random thinning(f.seed ^ 0x9e3779b97f4a7c15ull);
    for (engine::Vec2 p : points) {
      const bool keep = thinning.Value() < f.density;  // drawn for every point, so thinning is stable
      if (!keep) continue;
      const engine::Vec2 at{Round2(f.min.x + p.x), Round2(f.min.y + p.y)};
      const Footprint area = Around(at, kTreeHalf);
      if (!area.Inside(ground)) continue;
      bool free = true;
      for (const Footprint& k : keepClear)
        if (k.DistanceTo(at) < d.clearance + kTreeHalf.x) free = false;
      // The centre must be 0.75 from the rectangle. The collider's corner is only about 0.64 from
      // the centre, so it cannot touch even when turned towards the obstacle.
      for (const Footprint& s : solid)
        if (s.DistanceTo(at) < kTreeHalf.x + 0.3f) free = false;
      for (const Clearing& c : d.clearings)
        if (DistanceToSegment(at, c.from, c.to) < c.width * 0.5f + kTreeHalf.x) free = false;
      // The list holds hand-placed trees, earlier forests' and this forest's own, so the order of
      // forests decides who gets a contested place.
      for (const Tree& t : trees)
        if (std::hypot(t.at.x - at.x, t.at.y - at.y) < f.spacing) free = false;
      if (!free) continue;
      // With three hand-placed trees the first grown one is Tree4. If a hand-placed tree already
      // has that name, CheckLayout reports it.
      trees.push_back({"Tree" + std::to_string(trees.size() + 1), at});
    }
    ++forestIndex;
  }
  return trees;
}

std::vector<Placed> Footprints(const MapDescription& d, const std::vector<Tree>& trees) {
  std::vector<Placed> out;
  for (const Station& s : d.stations) out.push_back({"station", s.name, Around(s.at, kStationHalf)});
  for (const House& h : d.houses) out.push_back({"house", h.name, Around(h.at, kHouseHalf)});
  for (const River& r : d.rivers) out.push_back({"river", r.name, Around(r.at, r.size * 0.5f)});
  for (const Rock& r : d.rocks) out.push_back({"rock", r.name, Around(r.at, kRockHalf)});
  for (const Tree& t : trees) out.push_back({"tree", t.name, Around(t.at, kTreeHalf)});
  return out;
}

std::vector<std::string> CheckLayout(const MapDescription& d, const std::vector<Tree>& trees) {
  std::vector<std::string> faults;
  auto fault = [&](const std::string& what) { faults.push_back(d.file + ": " + what); };
  const std::vector<Placed> placed = Footprints(d, trees);

  std::map<std::string, std::string> kindOf;
  for (const Placed& p : placed) {
    // Names are shared by all kinds. emplace leaves the first entry in place, so each later
    // duplicate is reported against the kind that took the name first.
    auto [it, fresh] = kindOf.emplace(p.name, p.kind);
    if (!fresh) fault(p.kind + " '" + p.name + "': the name is taken by a " + it->second);
  }
  const Footprint ground = Ground(d);
  for (const Placed& p : placed)
    if (!p.area.Inside(ground)) fault(p.kind + " '" + p.name + "': not on the ground");
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& a = placed[i];
      const Placed& b = placed[j];
      if (a.kind == "river" && b.kind == "river") continue;  // river pieces join into one stream
      // Trees are round: two overlap when their trunks' circles do, not their square colliders' corners.
      if (a.kind == "tree" && b.kind == "tree") {
        // Two trees offset by 0.7 on both axes have overlapping squares, but their centres are
        // 0.99 apart, over the limit of 0.9, so they pass.
        const engine::Vec2 ca = (a.area.min + a.area.max) * 0.5f, cb = (b.area.min + b.area.max) * 0.5f;
        if (std::hypot(ca.x - cb.x, ca.y - cb.y) < kTreeHalf.x * 2)
          fault(a.kind + " '" + a.name + "': overlaps " + b.kind + " '" + b.name + "'");
        continue;
      }
      // Overlaps compares strictly, so objects that merely share an edge are accepted.
      if (a.area.Overlaps(b.area))
        fault(a.kind + " '" + a.name + "': overlaps " + b.kind + " '" + b.name + "'");
    }

  if (d.stations.size() > 10) fault("more than 10 stations");
  std::map<std::string, const House*> houses;
  for (const House& h : d.houses) houses[h.name] = &h;
  std::set<std::string> stations;
  for (const Station& s : d.stations) stations.insert(s.name);
  // Collects houses across all orders, so a repeat is found within one order as well as between
  // two. Stations may serve several orders and are only checked for existence.
  std::set<std::string> ordered;
  for (std::size_t i = 0; i < d.orders.size(); ++i) {
    const std::string place = "orders[" + std::to_string(i) + "]";
    for (const std::string& h : d.orders[i].houses) {
      if (!houses.count(h))
        fault(place + ": house '" + h + "' is not on the map");
      else if (!ordered.insert(h).second)
        fault(place + ": house '" + h + "' is already in an order");
    }
    for (const std::string& s : d.orders[i].stations)
      if (!stations.count(s)) fault(place + ": station '" + s + "' is not on the map");
  }
  for (const House& h : d.houses)
    if (!ordered.count(h.name)) fault("house '" + h.name + "': in no order");
  if (d.orders.empty()) fault("the map has no orders");
  return faults;
}

}  // namespace author
