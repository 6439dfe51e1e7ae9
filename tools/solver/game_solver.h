#pragma once
// Plays the game from a new start, order after order, by the cheapest routes the search finds, and
// keeps what it played as a runner script together with the figures of every order.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/map_sequence.h"
#include "game/planning/route_search.h"

namespace engine {
class World;
}
namespace game {
class Building;
}

namespace solver {

/// A station whose line the orders of a map before `fromOrder` leave alone: a later order needs it.
struct StationReservation {
  int map = 0;
  int fromOrder = 0;    ///< 1-based within the map
  std::string station;  ///< the station's object name
};

/// Enough money for any shipped map: a map played from a new start is proven solvable whatever money
/// the maps before would have left.
constexpr int kMoneyBeyondFirstMap = 100000;

struct SolveOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;  ///< fresh folder for the game's files
  float gridStep = 0.5f;          ///< world units between candidate pole positions
  long maxEdgeChecks = 200000;    ///< per building search
  /// The map the new game starts on. Beyond map 1 the game begins from a save file in which every map
  /// before it is completed (their lessons too) and the money is `money`.
  int fromMap = 1;
  /// Money of a new game that starts beyond map 1 (a plain new game on map 1 has the game's own).
  int money = kMoneyBeyondFirstMap;
  /// Maps to play to their end; 0: no limit.
  int maps = 0;
  /// Orders to complete; 0: play on to the last map and stop when the game comes back to the loop's
  /// first (or `maps`).
  long orders = 0;
  /// Also work out the figures that need extra searches (straight route, no obstacles).
  bool figures = false;
  /// Stations kept for later orders (SolveGame adds them itself when an order finds no route).
  std::vector<StationReservation> reserved;
  /// Called after each completed order (for progress and for long runs).
  std::function<void(long ordersDone)> onOrder;
  /// Called when an order has begun, before it is played: the world as the player finds it, the
  /// order's houses still to power and the search's limits (for figures of a caller's own).
  std::function<void(engine::World& world, const std::vector<game::Building*>& houses,
                     const SearchLimits& limits, int map, int order)>
      onOrderBegun;
};

/// What one order cost at the cheapest play the solver found.
struct OrderFigures {
  int map = 0;
  int order = 0;  ///< 1-based within the map
  int buildings = 0;
  int reward = 0;
  int moneyBefore = 0;  ///< when the order is begun
  int moneyAfter = 0;   ///< once its last pole is paid
  int cost = 0;         ///< poles and cuts
  int poles = 0;
  int cuts = 0;
  int polesByColour[3] = {0, 0, 0};  ///< placed by the order: yellow, blue, red
  bool reuses = false;               ///< a route hangs from a pole an earlier order placed
  std::optional<int> straight;       ///< straight from the nearest station, no cuts; none: blocked
  std::optional<int> obstacleFree;
  bool figured = false;  ///< straight and obstacleFree were worked out
  bool Decision() const { return !straight || *straight * 2 >= cost * 3; }
};

/// Where the play stopped on a building no route reaches.
struct Unreachable {
  std::string building;  ///< its object name
  int map = 0;
  int order = 0;               ///< 1-based within the map
  long edgeChecks = 0;         ///< edges the searches tested
  bool searchLimited = false;  ///< a search stopped at `maxEdgeChecks` before it could prove there is none
};

struct SolveResult {
  bool ok = false;
  std::string error;
  std::string script;
  /// Where in `script` the play of each order ends (after its win screen is closed), one per order.
  std::vector<std::size_t> orderScriptEnds;
  /// The save file the game began with (copy it into the runner's data folder as sd.json to replay the
  /// script); empty for a plain new game.
  std::string startSave;
  std::vector<OrderFigures> orders;
  std::optional<Unreachable> unreachable;  ///< set when the play ended on a building no route reaches
  game::MapSequence maps;                  ///< the content's maps: the last one and the loop's first
};

SolveResult SolveGame(const SolveOptions& options);

/// The save file of a new game on `fromMap`: the maps before it completed, the money as given.
std::string StartSave(int fromMap, int money);

}  // namespace solver
