// Drawing the benchmark map with the GL renderer in an offscreen context at 720x1280: Draw's CPU time
// (submission), and the whole of it with the GPU's work (Draw then glFinish, by reading one pixel).
// Counters: draw calls per frame. Skipped where no GL ES 3 context can be made.
#include <benchmark/benchmark.h>

#include "app/render/gl_renderer.h"
#include "app/snapshot/offscreen_gl.h"
#include "bench_map.h"
#include "engine/render/draw_list.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

void BM_RenderBenchMap(benchmark::State& state) {
  snapshot::OffscreenGl context;
  std::string error;
  render::GlRenderer renderer;
  if (!context.Create(kWidth, kHeight, &error) ||
      !renderer.Init({WF_CONTENT_DIR, &snapshot::OffscreenGl::Proc}, &error)) {
    state.SkipWithError(("no GL: " + error).c_str());
    return;
  }
  bench::BenchMap map;
  engine::DrawList list;
  engine::BuildDrawList(map.world(), list);
  std::vector<unsigned char> pixel;
  bool finish = state.range(0) != 0;
  double submit = 0;
  for (auto _ : state) {
    renderer.Draw(list, kWidth, kHeight);
    submit += renderer.lastFrame().submitSeconds;
    if (finish) renderer.ReadPixels(1, 1, pixel);
  }
  state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
  state.counters["triangles"] = renderer.lastFrame().triangles;
  state.counters["submit_ms"] = submit * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderBenchMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
