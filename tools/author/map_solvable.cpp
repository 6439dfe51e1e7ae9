/*
 * Lets the solver play one map with a temporary data folder and turns the outcome into at most one
 * fault line. Standard exceptions from the solver are caught and reported as a fault, so the
 * folder is still removed afterwards.
 */
#include "map_solvable.h"

#include <unistd.h>

#include <filesystem>

#include "tools/solver/game_solver.h"

namespace author {

std::vector<std::string> CheckSolvable(const MapDescription& d, const ContentPaths& paths,
                                       std::vector<int>* costs) {
  char dirName[] = "/tmp/wirefield-author-solve.XXXXXX";
  if (!mkdtemp(dirName)) return {d.file + ": no temporary folder to solve it in"};
  solver::SolveOptions options;
  options.contentDir = paths.contentDir;
  options.dataDir = dirName;
  options.fromMap = d.mapIndex;
  options.maps = 1;
  std::vector<std::string> faults;
  try {
    const solver::SolveResult result = solver::SolveGame(options);
    // Costs are appended before success is looked at, so a failed play still yields those of the
    // orders in its result.
    if (costs)
      for (const solver::OrderFigures& f : result.orders)
        if (f.map == d.mapIndex) costs->push_back(f.cost);
    if (const auto& u = result.unreachable) {
      const std::string where =
          "order " + std::to_string(u->order) + ", " + std::to_string(u->edgeChecks) + " edges tested";
      faults.push_back(d.file + ": " + u->building + ": " +
                       (u->searchLimited ? "no route found within the search's limit (" + where + ")"
                                         : "no route reaches it (" + where + ")"));
    } else if (!result.ok) {
      // The failing order is taken as the one after those in the result: two entries make it order
      // 3.
      faults.push_back(d.file + ": order " + std::to_string(result.orders.size() + 1) +
                       ": the solver's play failed: " + result.error);
    }
  } catch (const std::exception& e) {
    faults.push_back(d.file + ": the solver could not play it: " + e.what());
  }
  std::error_code ec;
  std::filesystem::remove_all(dirName, ec);
  return faults;
}

}  // namespace author
