#include "tools/solver/chained_play.h"

#include <algorithm>

#include "game/economy/money_stats.h"

namespace solver {

ChainedPlay ChainLoop(const SolveResult& solved, long orders) {
  ChainedPlay out;
  const std::vector<OrderFigures>& f = solved.orders;
  if (!solved.ok || solved.orderScriptEnds.size() != f.size()) {
    out.error = "the solved play is not complete";
    return out;
  }
  // The lap: from the second start of the loop's first map, after the last map, to the end, which must
  // be the last map's end.
  const game::MapSequence& maps = solved.maps;
  std::size_t lap = 0;
  bool seenLast = false;
  for (std::size_t i = 0; i < f.size() && lap == 0; ++i) {
    if (f[i].map == maps.lastMap) seenLast = true;
    if (seenLast && f[i].map == maps.loopStart && f[i].order == 1) lap = i;
  }
  if (lap == 0 || f.back().map != maps.lastMap) {
    out.error = "the solved play holds no whole lap of the loop (maps " + std::to_string(maps.loopStart) +
                " to " + std::to_string(maps.lastMap) + " after map " + std::to_string(maps.lastMap) + ")";
    return out;
  }
  auto chunk = [&](std::size_t i) {
    const std::size_t begin = i == 0 ? 0 : solved.orderScriptEnds[i - 1];
    return solved.script.substr(begin, solved.orderScriptEnds[i] - begin);
  };
  int money = f.front().moneyBefore;
  for (long n = 0; n < orders; ++n) {
    const auto un = static_cast<std::size_t>(n);
    const std::size_t i = un < f.size() ? un : lap + (un - lap) % (f.size() - lap);
    std::string text = chunk(i);
    const int after = std::clamp(money - f[i].cost + f[i].reward, 0, game::MoneyStats::kMaxMoney);
    if (un >= f.size()) {
      // The order's one money check, at its win screen.
      const std::string was = "expect money " + std::to_string(f[i].moneyAfter) + "\n";
      const std::size_t at = text.rfind(was);
      if (at == std::string::npos) {
        out.error = "order " + std::to_string(i + 1) + " of the solved play has no money check";
        return out;
      }
      text.replace(at, was.size(), "expect money " + std::to_string(after) + "\n");
      // The first visit of the loop maps is lap 1, the solved one lap 2.
      if (i == lap) out.script += "# loop lap " + std::to_string((un - lap) / (f.size() - lap) + 2) + "\n";
    } else if (after != f[i].moneyAfter) {
      out.error = "order " + std::to_string(i + 1) + " of the solved play does not add up";
      return out;
    }
    out.script += text;
    out.moneyAfter.push_back(after);
    money = after;
  }
  out.ok = true;
  return out;
}

}  // namespace solver
