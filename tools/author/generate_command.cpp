/*
 * Parses the flags of the generate command and then works in one of two ways. With --seeds it runs
 * GenerateMap on consecutive seeds, lists the refusals and prints totals, writing no files.
 * Without it, it looks for one map for a single seed, writes the description and the scene, and
 * prints the ratings if the solver ran. Both ways share one GenerateOptions, filled only after the
 * parse succeeds. The exit code is 0 for a map found or for help, 1 when no map was kept or a file
 * could not be written, and 2 for a refused line.
 */
#include "generate_command.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/sim/option_checks.h"
#include "map_generate.h"

namespace author {
namespace {

// An order without a straight line shows "blocked", one without a one-bend line "none". The
// strings behind c_str() are temporaries that last until the printf statement ends, so the
// pointers must not be kept beyond it.
void PrintRating(const MapRating& r) {
  std::cout << "  order  par  straight  one-bend\n";
  for (const OrderRating& o : r.orders) {
    std::printf("  %5d %5d %9s %9s\n", o.order, o.par, o.straight ? std::to_string(*o.straight).c_str() : "blocked",
                o.oneBend ? std::to_string(*o.oneBend).c_str() : "none");
  }
}

}  // namespace

int RunGenerate(int argc, const char* const* args, const char* contentDir) {
  GenerateOptions options;
  options.paths.contentDir = contentDir;
  std::string content = options.paths.contentDir.string(), out = ".";
  // seeds stays 0 unless --seeds is given, as its range starts at 1; that 0 selects the single-map
  // way below.
  unsigned long long seed = 1, seeds = 0, attempts = 12;
  bool noSolve = false;
  CLI::App app(
      "Draws maps for seed N (default 1) until one passes: every order solved, none completed by a straight "
      "line, a one-bend line 10 % over par on two orders, no first straight move that strands a house; "
      "writes generated-N.json (description) and generated-N.scene.json to --out. --seeds rates COUNT "
      "seeds from N on and prints the share kept and the seconds per kept map; nothing is written.",
      "wirefield-author generate");
  app.add_option("--seed", seed, "the first seed (default 1)")->check(sim::kSeedCheck);
  app.add_option("--seeds", seeds, "rate COUNT seeds from --seed on (1 to 100000)")->check(CLI::Range(1, 100000));
  app.add_option("--attempts", attempts, "draws per seed before giving up (1 to 1000, default 12)")
      ->check(CLI::Range(1, 1000));
  app.add_flag("--no-solve", noSolve, "check the layout only, without the solver");
  app.add_option("--content", content, "content folder (default: the shipped content)");
  app.add_option("--out", out, "where the generated files go (default: the current folder)");
  // The words in args begin after "generate", so a program name has to fill the first place, which
  // the parser skips.
  std::vector<const char*> argv{"wirefield-author generate"};
  for (int i = 0; i < argc; ++i) argv.push_back(args[i]);
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, std::cout, std::cerr);
  } catch (const CLI::ParseError& e) {
    app.exit(e, std::cout, std::cerr);
    return 2;
  }
  options.paths.contentDir = content;
  options.solve = !noSolve;
  // Fits an int, as the range check stops at 1000.
  options.maxAttempts = static_cast<int>(attempts);
  using Clock = std::chrono::steady_clock;

  if (seeds > 0) {
    // Every draw counts: the share kept is of all draws, the time is all the time over the maps kept.
    long draws = 0, kept = 0;
    const auto start = Clock::now();
    for (unsigned long long s = seed; s < seed + seeds; ++s) {
      std::vector<std::string> refused;
      const auto map = GenerateMap(s, options, &refused);
      // A seed uses one draw for each refusal and one more if a map was kept: three refusals and
      // then a map make 4 draws.
      draws += static_cast<long>(refused.size()) + (map ? 1 : 0);
      kept += map ? 1 : 0;
      std::cout << "seed " << s << ": " << (map ? "kept draw " + std::to_string(map->attempt) : "none kept") << "\n";
      for (const std::string& r : refused) std::cout << "  " << r << "\n";
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A seed yields at most one map, so kept also serves as the number of seeds that found one.
    // With 3 maps from 40 draws in 60 seconds this prints 7.5 % and 20.0 s per kept map. The
    // conditions avoid a division by zero when nothing was drawn or kept.
    std::printf("%ld of %ld draws kept (%.1f %%); %llu of %llu seeds found a map; %.1f s per kept map\n", kept,
                draws, draws ? 100.0 * kept / draws : 0.0, static_cast<unsigned long long>(kept), seeds,
                kept ? seconds / kept : 0.0);
    return kept > 0 ? 0 : 1;
  }

  // Progress goes to standard error, which leaves standard output to the results.
  options.progress = [](const std::string& line) { std::cerr << line << "\n"; };
  const auto start = Clock::now();
  const auto map = GenerateMap(seed, options);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!map) {
    std::cerr << "seed " << seed << ": no draw of " << attempts << " passed\n";
    return 1;
  }
  const std::string stem = "generated-" + std::to_string(seed);
  const std::filesystem::path folder = out;
  // The description is written first and stays in place if the scene then fails. The names depend
  // on the seed alone, so another run with the same seed and folder replaces both files.
  for (const auto& [file, text] : {std::pair{folder / (stem + ".json"), map->description},
                                   std::pair{folder / (stem + ".scene.json"), map->scene}}) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << text;
    // Also catches a file that could not be opened: the stream is then already in a failed state
    // and stays so through the write and the flush.
    if (!f.flush()) {
      std::cerr << file.string() << ": cannot be written\n";
      return 1;
    }
    std::cout << "wrote " << file.string() << "\n";
  }
  std::printf("seed %llu: draw %d kept after %zu refused, %.1f s\n", seed, map->attempt, map->refused.size(), seconds);
  if (options.solve) PrintRating(map->rating);
  return 0;
}

}  // namespace author
