#pragma once
// Plays the game from a new start, order after order, by the cheapest routes the search finds, and
// keeps what it played as a runner script together with the figures of every order.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace solver {

/// A station whose line the orders of a map before `fromOrder` leave alone: a later order needs it.
struct StationReservation {
  int map = 0;
  int fromOrder = 0;    ///< 1-based within the map
  std::string station;  ///< the station's object name
};

struct SolveOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;  ///< fresh folder for the game's files
  float gridStep = 0.5f;          ///< world units between candidate pole positions
  long maxEdgeChecks = 200000;    ///< per building search
  /// Orders to complete; 0: play maps 1 to 5 once and stop when the game comes back to map 3.
  long orders = 0;
  /// Also work out the figures that need extra searches (straight route, no obstacles).
  bool figures = false;
  /// Stations kept for later orders (SolveGame adds them itself when an order finds no route).
  std::vector<StationReservation> reserved;
  /// Called after each completed order (for progress and for long runs).
  std::function<void(long ordersDone)> onOrder;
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

struct SolveResult {
  bool ok = false;
  std::string error;
  std::string script;
  std::vector<OrderFigures> orders;
};

SolveResult SolveGame(const SolveOptions& options);

}  // namespace solver
