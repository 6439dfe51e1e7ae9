// The game step of the busy map (bench/busy_map.h), timed the same way natively and as WebAssembly
// (Google Benchmark has no WebAssembly build here): after a warm-up, `rounds` rounds of `steps` steps;
// prints one JSON line with the median, the fastest and the slowest round in microseconds per step.
//   busy_map_step [rounds] [steps]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "busy_map.h"

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  int steps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
  bench_map::BusyMap map;
  for (int i = 0; i < 60; ++i) map.world().Step();
  std::vector<double> perStep;
  for (int r = 0; r < rounds; ++r) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) map.world().Step();
    std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    perStep.push_back(took.count() / steps);
  }
  std::sort(perStep.begin(), perStep.end());
  std::printf(
      "{\"poles\":%zu,\"rounds\":%d,\"steps\":%d,\"median_us\":%.2f,\"min_us\":%.2f,\"max_us\":%.2f}\n",
      map.poles().size(), rounds, steps, perStep[perStep.size() / 2], perStep.front(), perStep.back());
  return 0;
}
