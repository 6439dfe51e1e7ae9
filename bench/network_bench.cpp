// One frame of pole feedback on the busy map (bench/busy_map.h): every one of 100 placed poles runs its
// placement test (ElectricPole::CanBePlacedHere: one sphere overlap and two line casts) among 300 trees.
#include <benchmark/benchmark.h>

#include "busy_map.h"

namespace {

using bench_map::BusyMap;

// state.range(0): 1 to scan every collider instead of the grid.
void BM_FramePlacementTests(benchmark::State& state) {
  BusyMap map;
  const int indexed = map.TestAll();
  map.world().physics().SetBruteForce(state.range(0) == 1);
  if (map.TestAll() != indexed) {
    state.SkipWithError("the grid and the scan disagree");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(map.TestAll());
  state.counters["poles"] = static_cast<double>(map.poles().size());
  state.counters["passing"] = indexed;
  state.counters["colliders"] = static_cast<double>(map.world().physics().colliderCount());
}
BENCHMARK(BM_FramePlacementTests)->ArgName("scan")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole frame of the busy map: every pole's transparency control runs its placement test, with the
// rest of the frame loop around it.
void BM_FrameStep(benchmark::State& state) {
  BusyMap map;
  map.world().Step();
  for (auto _ : state) map.world().Step();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
