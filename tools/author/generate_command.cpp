#include "generate_command.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "map_generate.h"

namespace author {
namespace {

int Usage() {
  std::cerr << "usage: wirefield-author generate [--seed N] [--seeds COUNT] [--attempts N] [--no-solve]\n"
               "                                 [--content DIR] [--out DIR]\n"
               "  draws maps for seed N (default 1) until one passes: every order solved, none completed\n"
               "  by a straight line, a one-bend line 10 % over par on two orders, no first straight move\n"
               "  that strands a house; writes generated-N.json (description) and generated-N.scene.json\n"
               "  to --out (default: the current folder). --seeds rates COUNT seeds from N on and prints\n"
               "  the share kept and the seconds per kept map; nothing is written.\n";
  return 2;
}

bool Whole(const char* text, unsigned long long max, unsigned long long& out) {
  if (!text || !*text || *text == '-') return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoull(text, &end, 10);
  return errno == 0 && end && !*end && out <= max;
}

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
  std::filesystem::path out = ".";
  unsigned long long seed = 1, seeds = 0, attempts = 12;
  for (int i = 0; i < argc; ++i) {
    const std::string a = args[i];
    const char* value = i + 1 < argc ? args[i + 1] : nullptr;
    if (a == "--seed" && Whole(value, ~0ull, seed)) {
      ++i;
    } else if (a == "--seeds" && Whole(value, 100000, seeds) && seeds > 0) {
      ++i;
    } else if (a == "--attempts" && Whole(value, 1000, attempts) && attempts > 0) {
      ++i;
    } else if (a == "--no-solve") {
      options.solve = false;
    } else if ((a == "--content" || a == "--out") && value) {
      (a == "--content" ? options.paths.contentDir : out) = value;
      ++i;
    } else {
      return Usage();
    }
  }
  options.maxAttempts = static_cast<int>(attempts);
  using Clock = std::chrono::steady_clock;

  if (seeds > 0) {
    // Every draw counts: the share kept is of all draws, the time is all the time over the maps kept.
    long draws = 0, kept = 0;
    const auto start = Clock::now();
    for (unsigned long long s = seed; s < seed + seeds; ++s) {
      std::vector<std::string> refused;
      const auto map = GenerateMap(s, options, &refused);
      draws += static_cast<long>(refused.size()) + (map ? 1 : 0);
      kept += map ? 1 : 0;
      std::cout << "seed " << s << ": " << (map ? "kept draw " + std::to_string(map->attempt) : "none kept") << "\n";
      for (const std::string& r : refused) std::cout << "  " << r << "\n";
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%ld of %ld draws kept (%.1f %%); %llu of %llu seeds found a map; %.1f s per kept map\n", kept,
                draws, draws ? 100.0 * kept / draws : 0.0, static_cast<unsigned long long>(kept), seeds,
                kept ? seconds / kept : 0.0);
    return kept > 0 ? 0 : 1;
  }

  options.progress = [](const std::string& line) { std::cerr << line << "\n"; };
  const auto start = Clock::now();
  const auto map = GenerateMap(seed, options);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!map) {
    std::cerr << "seed " << seed << ": no draw of " << attempts << " passed\n";
    return 1;
  }
  const std::string stem = "generated-" + std::to_string(seed);
  for (const auto& [file, text] : {std::pair{out / (stem + ".json"), map->description},
                                   std::pair{out / (stem + ".scene.json"), map->scene}}) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << text;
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
