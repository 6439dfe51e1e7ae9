/*
 * Turns the figures of the played orders into Markdown, one table and one line of totals per map.
 * LevelTables first groups the orders by map, keeping pointers into the caller's vector instead of
 * copies, then walks the maps and writes each row while adding up the totals. The small helpers
 * render missing amounts, one-decimal numbers and pole colours for it.
 */
#include "tools/solver/level_report.h"

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace solver {
namespace {

std::string Money(const std::optional<int>& v, const char* none) { return v ? std::to_string(*v) : none; }

std::string Fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// "2 Y, 1 B": the poles the order placed, by colour.
std::string Colours(const OrderFigures& f) {
  std::string out;
  const char* names[3] = {"Y", "B", "R"};
  for (int i = 0; i < 3; ++i) {
    // Colours without poles are left out: {2, 0, 1} gives "2 Y, 1 R", and three zeros give "-".
    if (f.polesByColour[i] == 0) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(f.polesByColour[i]) + " " + names[i];
  }
  return out.empty() ? "-" : out;
}

}  // namespace

std::string LevelTables(const std::vector<OrderFigures>& orders) {
  std::ostringstream out;
  std::vector<int> maps;
  std::map<int, std::vector<const OrderFigures*>> byMap;
  for (const OrderFigures& f : orders) {
    auto& list = byMap[f.map];
    // An empty list means the map is new, so `maps` keeps the order of first appearance, which the
    // sorted `byMap` would lose.
    if (list.empty()) maps.push_back(f.map);
    // Only the first visit: the loop maps are played again with the same figures.
    if (!list.empty() && f.order <= list.back()->order) continue;
    list.push_back(&f);
  }
  for (int map : maps) {
    const auto& list = byMap[map];
    out << "### Map " << map << "\n\n"
        << "| order | buildings | reward | cheapest | straight | no obstacles | poles | cuts | money before "
           "| "
           "money after | decision | colours | reuses |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    int cost = 0, free = 0, poles = 0, decisions = 0;
    bool freeKnown = true;
    for (const OrderFigures* f : list) {
      // A "-" means the extra searches were not run, while "blocked" and "none" are results of
      // those searches.
      out << "| " << f->order << " | " << f->buildings << " | " << f->reward << " | " << f->cost << " | "
          << (f->figured ? Money(f->straight, "blocked") : "-") << " | "
          << (f->figured ? Money(f->obstacleFree, "none") : "-") << " | " << f->poles << " | " << f->cuts
          << " | " << f->moneyBefore << " | " << f->moneyAfter << " | "
          << (f->figured ? (f->Decision() ? "yes" : "no") : "-") << " | " << Colours(*f) << " | "
          << (f->reuses ? "yes" : "no") << " |\n";
      cost += f->cost;
      poles += f->poles;
      if (f->figured && f->Decision()) ++decisions;
      // One order without a known figure makes the sum incomplete, so the comparison is then left
      // out of the totals.
      if (f->figured && f->obstacleFree)
        free += *f->obstacleFree;
      else
        freeKnown = false;
    }
    const double n = list.empty() ? 1.0 : static_cast<double>(list.size());
    out << "\nTotal " << cost << "; ";
    // The cost test prevents a division by zero; with cost 200 and free 150 the text says 25.0 %
    // less.
    if (freeKnown && cost > 0)
      out << "without obstacles " << free << " (" << Fixed(100.0 * (cost - free) / cost) << " % less); ";
    out << "decisions " << decisions << " of " << list.size() << "; cost per order " << Fixed(cost / n)
        << "; poles per order " << Fixed(poles / n) << ".\n\n";
  }
  return out.str();
}

}  // namespace solver
