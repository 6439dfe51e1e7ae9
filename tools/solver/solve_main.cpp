// wirefield-solve: plays the game from a new start by the cheapest routes it finds and writes what it
// played as a wirefield-sim script, optionally with a Markdown table of figures per map.
#include <fstream>
#include <iostream>
#include <string>

#include "app/host/data_folder.h"
#include "engine/data/content_pack.h"
#include "tools/solver/chained_play.h"
#include "tools/solver/game_solver.h"
#include "tools/solver/level_report.h"
#include "tools/solver/solve_options.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  if (file.flush()) return true;
  std::cerr << "wirefield-solve: cannot write '" << path << "'\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  solver::ParsedSolveCommand parsed = solver::ParseSolveCommand(argc, argv, std::cout, std::cerr);
  if (!parsed.command) return parsed.exitCode;
  solver::SolveCommand& command = *parsed.command;
  solver::SolveOptions& options = command.solve;
  const std::string& out = command.out;
  const std::string& startSaveOut = command.startSaveOut;
  const bool report = command.report;
  const long chain = command.chain;
  if (options.dataDir.empty()) {
    auto fresh = host::MakeFreshDataDir("wirefield-solve");
    if (!fresh) {
      std::cerr << "wirefield-solve: cannot create a temporary data folder\n";
      return 2;
    }
    options.dataDir = *fresh;
  }
  options.figures = report;
  // Every map once, then the loop's maps once more: the lap the long play repeats. The counts come from
  // the content's scene list, so another map needs no change here.
  if (chain > 0) {
    try {
      const engine::ContentPack pack = engine::LoadContentPack(options.contentDir);
      const int lastMap = static_cast<int>(pack.sceneList.size()) - 1;
      options.maps = lastMap + (lastMap - pack.loopStart + 1);
    } catch (const std::exception& e) {
      std::cerr << "wirefield-solve: " << e.what() << "\n";
      return 1;
    }
  }
  solver::SolveResult result = solver::SolveGame(options);
  std::string script = result.script;
  if (chain > 0 && result.ok) {
    solver::ChainedPlay play = solver::ChainLoop(result, chain);
    if (!play.ok) {
      std::cerr << "wirefield-solve: " << play.error << "\n";
      return 1;
    }
    script = std::move(play.script);
    std::cerr << "chained " << chain << " orders; money at the end " << play.moneyAfter.back() << "\n";
  }
  if (!out.empty()) {
    if (!WriteFile(out, script)) return 2;
  } else if (!report) {
    std::cout << script;
  }
  if (!startSaveOut.empty() && result.startSave.empty()) {
    std::cerr << "wirefield-solve: a plain new game has no save file; nothing written to '" << startSaveOut
              << "'\n";
  } else if (!startSaveOut.empty() && !WriteFile(startSaveOut, result.startSave)) {
    return 2;
  }
  if (report) std::cout << solver::LevelTables(result.orders);
  int spent = 0;
  for (const auto& f : result.orders) spent += f.cost;
  std::cerr << "orders " << result.orders.size() << ", spent " << spent << "\n";
  if (!result.ok) {
    std::cerr << "wirefield-solve: " << result.error << "\n";
    return 1;
  }
  return 0;
}
