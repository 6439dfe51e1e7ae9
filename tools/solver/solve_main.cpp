// wirefield-solve: plays the game from a new start by the cheapest routes it finds and writes what it
// played as a wirefield-sim script, optionally with a Markdown table of figures per map.
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/solver/game_solver.h"
#include "tools/solver/level_report.h"

namespace {

// Printed to standard output for --help, and to standard error after a rejected argument.
const char* kUsage =
    "usage: wirefield-solve [--content DIR] [--out SCRIPT] [--report] [--orders N] [--grid STEP]\n"
    "                       [--max-checks N] [--data-dir DIR]\n"
    "  --content DIR    content folder (default: the shipped content)\n"
    "  --out SCRIPT     where the runner script goes (default: standard output, unless --report)\n"
    "  --report         print a Markdown table per map: cheapest, straight route, no obstacles, ...\n"
    "  --from-map N     start a new game on map N, the maps before it completed (default 1)\n"
    "  --money M        the money of a game started beyond map 1 (default 100000)\n"
    "  --maps K         play K maps to their end, then stop\n"
    "  --start-save F   write the save file the game began with to F (none for a plain new game);\n"
    "                   the runner replays the script from it as sd.json in its --data-dir\n"
    "  --orders N       orders to complete (default: on to map 5, once)\n"
    "  --grid STEP      world units between candidate pole positions (default 0.5)\n"
    "  --max-checks N   edges tested per building before giving up (default 200000)\n"
    "  --data-dir DIR   folder for the game's files (default: a fresh temporary folder)\n"
    "  --soak           a long play: prints the resident memory at order 100 and at the last order\n"
    "                   and fails when the last is more than 10 % above the first\n";

// Resident memory of this process in kilobytes, from /proc; 0 where there is none.
long ResidentKb() {
  // The second field of statm is the resident size in pages, so it is scaled by the page size:
  // with 4096-byte pages, 1000 pages give 4000 kB.
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Accepts the text only when strtod consumes all of it: "0.5" passes, while "12x" stops early and
// an empty string leaves the end pointer at the start.
bool Number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
  solver::SolveOptions options;
  options.contentDir = WF_DEFAULT_CONTENT_DIR;
  std::string out, startSaveOut;
  bool report = false;
  bool soak = false;
  long rssAt100 = 0, rssAtEnd = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Steps past the value only when it parses. Each branch below tests the option name first, so
    // the short-circuit keeps this from running for any other option. A number that parses but is
    // out of range falls through to the error branch, where `a` still holds the option name for
    // the message.
    auto value = [&](double& v) {
      if (i + 1 >= argc || !Number(argv[i + 1], v)) return false;
      ++i;
      return true;
    };
    double v = 0;
    if (a == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--soak") {
      soak = true;
    } else if (a == "--report") {
      report = true;
    } else if (a == "--content" && i + 1 < argc) {
      options.contentDir = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--data-dir" && i + 1 < argc) {
      options.dataDir = argv[++i];
    } else if (a == "--from-map" && value(v) && v >= 1 && v <= 99) {
      options.fromMap = static_cast<int>(v);
    } else if (a == "--money" && value(v) && v >= 0 && v <= 999999) {
      options.money = static_cast<int>(v);
    } else if (a == "--maps" && value(v) && v >= 0) {
      options.maps = static_cast<int>(v);
    } else if (a == "--start-save" && i + 1 < argc) {
      startSaveOut = argv[++i];
    } else if (a == "--orders" && value(v) && v >= 0) {
      // Counts are read as doubles, so a fraction is cut off here: 2.7 becomes 2.
      options.orders = static_cast<long>(v);
    } else if (a == "--grid" && value(v) && v > 0.05) {
      options.gridStep = static_cast<float>(v);
    } else if (a == "--max-checks" && value(v) && v > 0) {
      options.maxEdgeChecks = static_cast<long>(v);
    } else {
      // Also reached when a known option comes last without its value, because the branches that
      // need one then fail their test.
      std::cerr << "wirefield-solve: bad argument '" << a << "'\n" << kUsage;
      return 2;
    }
  }
  if (options.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wirefield-solve.XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so afterwards `pattern` holds the name of
    // the folder it created.
    if (!mkdtemp(pattern.data())) {
      std::cerr << "wirefield-solve: cannot create a temporary data folder\n";
      return 2;
    }
    options.dataDir = pattern;
  }
  // The figures are asked for only when the table that shows them will be printed.
  options.figures = report;
  if (soak) {
    // The lambda writes to locals of main by reference, so it must not be called after main
    // returns. The last figure is overwritten at every call and so ends up belonging to the final
    // order, whatever its number.
    options.onOrder = [&](long done) {
      if (done == 100) rssAt100 = ResidentKb();
      if (done % 100 == 0) std::cerr << "order " << done << ": resident " << ResidentKb() << " kB\n";
      rssAtEnd = ResidentKb();
    };
  }
  solver::SolveResult result = solver::SolveGame(options);
  // The script is written before the result is checked for success, so a run that stopped with an
  // error still delivers the script it returned.
  if (!out.empty()) {
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << result.script;
    // One test covers both steps: writing to a stream that failed to open sets its failure state
    // too.
    if (!file) {
      std::cerr << "wirefield-solve: cannot write '" << out << "'\n";
      return 2;
    }
  } else if (!report) {
    // Progress and totals go to standard error, which keeps standard output clean enough to
    // redirect straight into a script file.
    std::cout << result.script;
  }
  // An empty save means there is nothing to write. This only warns and leaves the exit code alone.
  if (!startSaveOut.empty() && result.startSave.empty()) {
    std::cerr << "wirefield-solve: a plain new game has no save file; nothing written to '" << startSaveOut
              << "'\n";
  } else if (!startSaveOut.empty()) {
    std::ofstream file(startSaveOut, std::ios::binary | std::ios::trunc);
    file << result.startSave;
    if (!file) {
      std::cerr << "wirefield-solve: cannot write '" << startSaveOut << "'\n";
      return 2;
    }
  }
  if (report) std::cout << solver::LevelTables(result.orders);
  int spent = 0;
  for (const auto& f : result.orders) spent += f.cost;
  std::cerr << "orders " << result.orders.size() << ", spent " << spent << "\n";
  // Exit code 1 means the play itself failed or memory grew too much; 2 is kept for bad arguments
  // and files that cannot be created or written.
  if (!result.ok) {
    std::cerr << "wirefield-solve: " << result.error << "\n";
    return 1;
  }
  // With fewer than 100 orders, or without /proc, the baseline stays 0 and the comparison is
  // skipped, which also avoids dividing by zero.
  if (soak && rssAt100 > 0) {
    const double ratio = static_cast<double>(rssAtEnd) / static_cast<double>(rssAt100);
    std::cerr << "resident at order 100: " << rssAt100 << " kB; at order " << result.orders.size() << ": "
              << rssAtEnd << " kB; ratio " << ratio << "\n";
    // From 50000 kB at order 100, 54000 kB at the end gives 1.08 and passes; 56000 kB gives 1.12
    // and fails.
    if (ratio > 1.10) {
      std::cerr << "wirefield-solve: resident memory grew by more than 10 %\n";
      return 1;
    }
  }
  return 0;
}
