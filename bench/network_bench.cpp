// One frame of pole feedback on the busy map (bench/busy_map.h): every one of 100 placed poles runs its
// placement test (ElectricPole::CanBePlacedHere: one sphere overlap and two line casts) among 300 trees.
// A second map, one chain of 10 poles in a forest of 3,000 trees, measures what a frame costs when
// nothing happens.
#include <benchmark/benchmark.h>

#include "busy_map.h"

namespace {

using bench_map::BusyMap;
using bench_map::MapShape;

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

// A frame in which nothing happens on a large map: one chain of 10 poles and 3,000 trees.
void BM_IdleStep(benchmark::State& state) {
  BusyMap map({.rows = 1, .forestTrees = 3000});
  map.world().Step();
  for (auto _ : state) map.world().Step();
  state.counters["colliders"] = static_cast<double>(map.world().physics().colliderCount());
}
BENCHMARK(BM_IdleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
