/*
 * Draws candidate maps for a seed and keeps the first that passes, working inside a temporary copy
 * of the content. Rate writes the scene, checks it, lets the solver play it, and uses the solver's
 * order-begun callback to run two extra searches on the live world. Refusal turns the rating into
 * a reason, where an empty string means the map is kept. The scene must be written before CheckMap
 * and SolveGame, which work on the scratch content. In GenerateMap an exception from a draw
 * becomes its refusal, so the loop goes on to the next draw.
 */
#include "map_generate.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/scene/object.h"
#include "engine/world.h"
#include "game/common/game_types.h"
#include "game/daily/daily_map_family.h"
#include "game/economy/building.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_station.h"
#include "map_description.h"
#include "scene_writer.h"
#include "tools/solver/game_solver.h"
#include "game/planning/placement_probe.h"
#include "game/planning/route_search.h"
#include "game/planning/world_network.h"

namespace author {
namespace {

namespace fs = std::filesystem;

// A one-bend player pays at least this share over par on at least kOverParOrders orders.
constexpr double kOverPar = 1.10;
constexpr int kOverParOrders = 2;

// A copy of the content in a temporary folder, where the generated map's scene replaces its slot.
class ScratchContent {
 public:
  explicit ScratchContent(const fs::path& content) {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/wirefield-generate.XXXXXX";
    if (!mkdtemp(name)) throw AuthorError("no temporary folder to build generated maps in");
    root_ = name;
    paths_.contentDir = root_ / "content";
    fs::copy(content, paths_.contentDir, fs::copy_options::recursive);
  }
  ~ScratchContent() {
    // The error_code overload reports a failure without a filesystem exception; one leaving a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // With two owners of one root_, the first to be destroyed would delete the folder under the
  // other.
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;
  const ContentPaths& paths() const { return paths_; }
  // Each run number gives a separate data folder, so a draw does not start from what an earlier
  // one stored.
  fs::path solveDir(int n) const { return root_ / ("solve" + std::to_string(n)); }

 private:
  fs::path root_;
  ContentPaths paths_;
};

void WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Text may still sit in the stream's buffer at this point, so it is flushed before the state is
  // tested; otherwise a failed write could go unnoticed.
  if (!out.flush()) throw AuthorError(file.string() + ": cannot be written");
}

// Pairs the solver's view of a station with the game object it came from. Inside this unnamed
// namespace the name hides the Station of the map description.
struct Station {
  solver::NetworkNode node;
  game::ElectricStation* station = nullptr;
};

// The nearest station that can feed the house's colour, as the straight figure takes it.
std::optional<Station> NearestStation(engine::World& world, game::Building& house, bool usableOnly) {
  std::optional<Station> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (game::ElectricStation* s : world.FindObjectsOfType<game::ElectricStation>()) {
    // Pole types are compared by order: a station qualifies with the house's type or a higher one.
    if (!s->IsInit() || !s->object().activeInHierarchy() || s->PoleType() < house.PoleType()) continue;
    if (usableOnly && (!s->CanPlacePoles() || s->ChildPole())) continue;
    const float d = glm::distance(s->transform().position(), house.transform().position());
    // On equal distances the station found first stays.
    if (d >= bestDistance) continue;
    bestDistance = d;
    Station out;
    out.station = s;
    out.node.position = s->transform().position();
    out.node.type = s->PoleType();
    out.node.isStation = true;
    out.node.id = s->ID();
    // The span only views the targets, so the node must not outlive the list it points into.
    out.node.targets = std::span<engine::Transform* const>(s->Targets());
    best = out;
  }
  return best;
}

// The cheapest line from the nearest station to the house that bends once: at either corner of the
// right angle between them, or beside the middle of the straight line, trees cut where they stand.
std::optional<int> OneBendCost(engine::World& world, solver::PlacementProbe& probe, game::Building& house,
                               const solver::SearchLimits& limits) {
  // A station that already has a child pole still counts here, unlike in Stranding.
  const auto root = NearestStation(world, house, false);
  if (!root) return std::nullopt;
  const engine::Vec3 a = root->node.position, b = house.transform().position();
  // across is the station-to-house vector turned a quarter turn, with its length kept. For a
  // station at x 0, z 0 and a house at x 8, z 4, mid is (4, 2) and across is (-4, 8), so share
  // 0.25 bends at (3, 4); the two corners are (0, 4) and (8, 0).
  const engine::Vec3 mid = (a + b) * 0.5f, across{-(b.z - a.z), 0.0f, b.x - a.x};
  std::vector<engine::Vec3> bends{{a.x, 0.0f, b.z}, {b.x, 0.0f, a.z}};
  for (float share : {0.25f, 0.5f, -0.25f, -0.5f}) bends.push_back(mid + across * share);
  // Stays empty when every bend is skipped or has no route. A house level with its station on one
  // axis has both corners on the two ends, which leaves the four side bends.
  std::optional<int> best;
  for (const engine::Vec3& bend : bends) {
    // A bend on top of either end is a straight line.
    if (glm::distance(bend, a) < 1.0f || glm::distance(bend, b) < 1.0f) continue;
    solver::SearchLimits line = limits;
    line.lineWidth = limits.gridStep * 0.75f;
    line.lineFrom = a;
    line.lineBend = bend;
    if (auto r = solver::FindRoute(probe, {root->node}, house, line); r && (!best || r->cost < *best))
      best = r->cost;
  }
  return best;
}

// A first pole dragged from the nearest usable station straight towards `house`, as far as it may
// stand (no tree cut); then every house of the order must still have a route. Empty when it does.
std::string Stranding(engine::World& world, solver::PlacementProbe& probe, game::Building& house,
                      const std::vector<game::Building*>& houses, const solver::SearchLimits& limits) {
  // Only a station that can still take a first pole matters here. Without one there is no such
  // move to try, and the empty result counts as no stranding.
  const auto root = NearestStation(world, house, true);
  if (!root) return "";
  const engine::Vec3 a = root->node.position, b = house.transform().position();
  const float distance = glm::distance(a, b);
  const engine::Vec3 towards = (b - a) / distance;
  const game::PoleType type = root->node.type;
  std::optional<solver::EdgeCheck> planted;
  engine::Vec3 ground{0.0f};
  // Starts just short of the reach or of the house, whichever is nearer, and backs off by half a
  // unit until a spot passes. With a reach of 5 and a house 8 away it tries 4.95, 4.45 and so on
  // down to 0.95.
  for (float t = std::min(game::ElectricPole::ReachOf(type), distance) - 0.05f; t >= 0.5f && !planted;
       t -= 0.5f) {
    ground = a + towards * t;
    ground.y = 0.0f;
    solver::EdgeCheck c = probe.TestEdge(root->node, type, ground, {}, false);
    if (c.ok && !c.building) planted = c;
  }
  if (!planted) return "";
  std::vector<solver::NetworkNode> roots = solver::Nodes(solver::Feeders(world));
  const auto at = std::find_if(roots.begin(), roots.end(), [&](const solver::NetworkNode& n) {
    return n.isStation && n.id == root->node.id;
  });
  if (at == roots.end()) return "";
  solver::Route first;
  solver::RouteStep step;
  // A step names its parent by index into roots, which is why the station had to be found in that
  // list first.
  step.parent = static_cast<int>(at - roots.begin());
  step.type = type;
  step.ground = ground;
  step.position = planted->position;
  step.energy = 1.0f;
  first.steps.push_back(step);
  solver::ExtendNetwork(roots, first);
  // Trees cut by the routes found so far are handed to each later search, and those routes join
  // roots too, so a later house can build on an earlier one's line. The result therefore depends
  // on the order of houses.
  std::vector<game::InteractiveTree*> cut;
  for (game::Building* h : houses) {
    auto r = solver::FindRoute(probe, roots, *h, limits, cut);
    if (!r)
      return "a first " + std::string(game::ToString(type)) + " pole from " + root->station->object().name() +
             " straight towards " + house.object().name() + " leaves " + h->object().name() + " without a route";
    solver::ExtendNetwork(roots, *r);
    for (const solver::RouteStep& s : r->steps) cut.insert(cut.end(), s.cuts.begin(), s.cuts.end());
  }
  return "";
}

MapRating Rate(const std::string& description, const ScratchContent& scratch, int run) {
  MapRating rating;
  OrderedJson json;
  try {
    json = OrderedJson::parse(description);
  } catch (const nlohmann::json::parse_error& e) {
    rating.faults.push_back(std::string("generated description is not JSON: ") + e.what());
    return rating;
  }
  const MapDescription d = ParseDescription(json, "generated");
  WriteFile(scratch.paths().ScenePath(d), SceneText(BuildScene(d, scratch.paths().PiecesDir())));
  rating.faults = CheckMap(d, scratch.paths());
  // A map with faults is not solved; its orders stay empty.
  if (!rating.faults.empty()) return rating;

  solver::SolveOptions options;
  options.contentDir = scratch.paths().contentDir;
  options.dataDir = scratch.solveDir(run);
  options.fromMap = d.mapIndex;
  options.maps = 1;
  options.figures = true;
  std::vector<OrderRating> extra;
  // Runs while SolveGame is playing, so capturing locals by reference holds. The figures are
  // collected in extra and joined to the solver's own after the play.
  options.onOrderBegun = [&](engine::World& world, const std::vector<game::Building*>& houses,
                             const solver::SearchLimits& limits, int, int order) {
    OrderRating r;
    r.order = order;
    solver::PlacementProbe probe(world);
    int bend = 0;
    // One house without a one-bend line leaves the order's sum empty: costs 4 and 7 give 11, but 4
    // and none give none.
    bool every = true;
    for (game::Building* h : houses) {
      const auto c = OneBendCost(world, probe, *h, limits);
      every = every && c;
      if (c) bend += *c;
    }
    if (every) r.oneBend = bend;
    for (game::Building* h : houses)
      if (r.strandedBy.empty()) r.strandedBy = Stranding(world, probe, *h, houses, limits);
    extra.push_back(r);
  };
  const solver::SolveResult result = solver::SolveGame(options);
  if (!result.ok) {
    rating.faults.push_back("the solver could not complete every order: " + result.error);
    return rating;
  }
  for (const solver::OrderFigures& f : result.orders) {
    OrderRating r;
    for (const OrderRating& e : extra)
      if (e.order == f.order) r = e;  // a replayed play calls again; the last call is the play's
    // Set again because r is still a default when no entry in extra matched.
    r.order = f.order;
    r.par = f.cost;
    r.straight = f.straight;
    rating.orders.push_back(r);
  }
  return rating;
}

}  // namespace

std::string Refusal(const MapRating& rating) {
  // The first reason found is the one reported, so faults hide whatever the orders would show.
  if (!rating.faults.empty()) return rating.faults.front();
  if (rating.orders.empty()) return "no orders were played";
  int overPar = 0;
  for (const OrderRating& o : rating.orders) {
    if (o.straight)
      return "order " + std::to_string(o.order) + " is completed by a straight line from the nearest station (" +
             std::to_string(*o.straight) + ")";
    if (!o.strandedBy.empty()) return "order " + std::to_string(o.order) + ": " + o.strandedBy;
    // Having no one-bend line at all counts as over par. For a par of 20 the bar is 22, so 23
    // counts and 21 does not.
    if (!o.oneBend || *o.oneBend >= kOverPar * o.par) ++overPar;
  }
  if (overPar < kOverParOrders)
    return "a one-bend line pays a tenth over par on only " + std::to_string(overPar) + " of " +
           std::to_string(rating.orders.size()) + " orders";
  return "";
}

MapRating RateDescription(const std::string& description, const ContentPaths& paths) {
  // The copy is deleted on return, which the rating survives because it holds only text and
  // numbers. Exceptions from Rate reach the caller here.
  ScratchContent scratch(paths.contentDir);
  return Rate(description, scratch, 0);
}

std::optional<GeneratedMap> GenerateMap(std::uint64_t seed, const GenerateOptions& options,
                                        std::vector<std::string>* refused) {
  // One copy serves all the draws; each draw writes its own scene into it before checking.
  ScratchContent scratch(options.paths.contentDir);
  GeneratedMap map;
  map.seed = seed;
  for (int attempt = 0; attempt < options.maxAttempts; ++attempt) {
    map.attempt = attempt;
    map.description = game::DailyMapDescription(seed, attempt);
    std::string why;
    try {
      if (options.solve) {
        map.rating = Rate(map.description, scratch, attempt);
        why = Refusal(map.rating);
      } else {
        const MapDescription d = ParseDescription(OrderedJson::parse(map.description), "generated");
        WriteFile(scratch.paths().ScenePath(d), SceneText(BuildScene(d, scratch.paths().PiecesDir())));
        const std::vector<std::string> faults = CheckMap(d, scratch.paths());
        if (!faults.empty()) why = faults.front();
      }
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (why.empty()) {
      // Built again to get the text. The same description grows the same trees, so this matches
      // the scene that was checked.
      const MapDescription d = ParseDescription(OrderedJson::parse(map.description), "generated");
      map.scene = SceneText(BuildScene(d, scratch.paths().PiecesDir()));
      if (refused) *refused = map.refused;
      return map;
    }
    const std::string line = "draw " + std::to_string(attempt) + ": " + why;
    if (options.progress) options.progress(line);
    map.refused.push_back(line);
  }
  if (refused) *refused = map.refused;
  return std::nullopt;
}

}  // namespace author
