// Building a frame's draw list for the benchmark map: the work a front-end does once per displayed
// frame before the renderer submits anything.
#include <benchmark/benchmark.h>

#include "bench_map.h"
#include "engine/render/draw_list.h"

namespace {

void BM_BuildDrawList(benchmark::State& state) {
  bench::BenchMap map;
  engine::DrawList list;
  for (auto _ : state) {
    engine::BuildDrawList(map.world(), list);
    benchmark::DoNotOptimize(list.meshes.data());
  }
  state.counters["meshes"] = static_cast<double>(list.meshes.size());
  state.counters["lines"] = static_cast<double>(list.lines.size());
  state.counters["billboards"] = static_cast<double>(list.billboards.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
