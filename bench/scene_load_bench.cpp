// Loading a map-sized scene of 1,000 nested objects: parse, build and bring alive (SceneManager's
// LoadSceneNow), against the parse alone (the scene reader's own parser, and the JSON library's); and
// unloading it again.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/host/game_host.h"
#include "engine/data/content_pack.h"
#include "engine/data/data_value.h"
#include "engine/data/json_file.h"
#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "engine/world.h"

namespace {

using engine::Json;

// Stand-ins for the engine's collider and renderer while those are not registered.
class BenchBody : public engine::Component {
 public:
  engine::Vec3 size{1.0f};
  float mass = 1.0f;
};
class BenchLink : public engine::Component {
 public:
  engine::Object* root = nullptr;
  BenchBody* body = nullptr;
  engine::LayerMask mask;
};

constexpr int kRoots = 100;  // each with 3 children of 2 grandchildren: 10 objects per root

// Appended rather than concatenated: GCC 12 at -O3 warns falsely on "R" + std::to_string(i).
std::string Numbered(std::string prefix, int i) {
  prefix += std::to_string(i);
  return prefix;
}

Json Components(const engine::ComponentRegistry& registry, const std::string& rootPath) {
  Json list = Json::array();
  if (registry.Find("BoxCollider")) {
    list.push_back({{"type", "BoxCollider"}, {"size", {1.0, 2.0, 1.0}}});
  } else {
    list.push_back({{"type", "BenchBody"}, {"size", {1.0, 2.0, 1.0}}, {"mass", 2.5}});
  }
  list.push_back({{"type", registry.Find("MeshRenderer") ? "MeshRenderer" : "BenchBody"}});
  list.push_back({{"type", "BenchLink"}, {"root", rootPath}, {"mask", {"Ground", "Obstacle"}}});
  return list;
}

Json Node(const engine::ComponentRegistry& registry, const std::string& name, const std::string& rootPath,
          int x, int depth) {
  Json node = {{"name", name},
               {"layer", depth == 0 ? "Interactive" : "Obstacle"},
               {"position", {x * 2.0, 0.0, depth * 1.5}},
               {"rotation", {0.0, 15.0 * depth, 0.0}},
               {"components", Components(registry, rootPath)}};
  if (depth < 2) {
    Json children = Json::array();
    for (int i = 0; i < (depth == 0 ? 3 : 2); ++i)
      children.push_back(Node(registry, Numbered(name + "_", i), rootPath, x, depth + 1));
    node["children"] = children;
  }
  return node;
}

// A content folder in a temporary directory holding the one generated scene.
struct BenchContent {
  engine::ComponentRegistry registry;
  std::filesystem::path dir;
  std::filesystem::path dataDir;
  std::string sceneText;

  static void RegisterBenchTypes(engine::ComponentRegistry& r) {
    r.Register<BenchBody>("BenchBody").Field("size", &BenchBody::size).Field("mass", &BenchBody::mass);
    r.Register<BenchLink>("BenchLink")
        .Field("root", &BenchLink::root)
        .Field("body", &BenchLink::body)
        .Field("mask", &BenchLink::mask);
  }

  BenchContent() {
    engine::RegisterEngineComponents(registry);
    RegisterBenchTypes(registry);
    std::string base = (std::filesystem::temp_directory_path() / "wf-scene-bench-XXXXXX").string();
    dir = ::mkdtemp(base.data());
    dataDir = dir / "data";
    std::filesystem::create_directories(dir / "content" / "scenes");
    // One line per root, about the density of the hand-written maps (some 220 bytes per object).
    sceneText = "{\"objects\": [\n";
    for (int r = 0; r < kRoots; ++r) {
      sceneText += "  " + Node(registry, Numbered("R", r), Numbered("R", r), r, 0).dump();
      sceneText += r + 1 < kRoots ? ",\n" : "\n";
    }
    sceneText += "]}\n";
    std::ofstream(dir / "content" / "scenes" / "bench.json") << sceneText;
    std::ofstream(dir / "content" / "scenes.json")
        << R"({"layers": {"Default": 0, "Ground": 8, "Interactive": 9, "Obstacle": 10}, "scenes": ["scenes/bench.json"]})";
  }
  /// A host on the generated content with the benchmark's types, no scene loaded yet.
  host::HostConfig HostConfigFor() const {
    host::HostConfig config;
    config.contentDir = dir / "content";
    config.dataDir = dataDir;
    config.gameTypes = false;
    config.registerTypes = [](engine::ComponentRegistry& r) { RegisterBenchTypes(r); };
    config.startScene.reset();
    return config;
  }
  ~BenchContent() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

BenchContent& Content() {
  static BenchContent content;
  return content;
}

void BM_SceneParseOnly(benchmark::State& state) {
  const std::string& text = Content().sceneText;
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseDataJson(text, "bench.json"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SceneParseOnly)->Unit(benchmark::kMillisecond);

// The library we measured against ours: RapidJSON's document, read without recursion, with UTF-8
// checked and numbers rounded correctly (what scene data needs); it checks neither repeated keys nor
// limits, and builds its own tree, not the reader's.
void BM_SceneParseRapidJson(benchmark::State& state) {
  const std::string& text = Content().sceneText;
  constexpr unsigned kFlags =
      rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
  for (auto _ : state) {
    rapidjson::Document doc;
    doc.Parse<kFlags>(text.data(), text.size());
    if (doc.HasParseError()) state.SkipWithError("RapidJSON refused the scene");
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SceneParseRapidJson)->Unit(benchmark::kMillisecond);

// The largest shipped map, as the game reads it.
void BM_SceneParseShippedMap(benchmark::State& state) {
  const std::string text = engine::ReadDataText(std::filesystem::path(WF_CONTENT_DIR) / "scenes/map5.json", "map5");
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseDataDocument(text, "map5.json"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SceneParseShippedMap)->Unit(benchmark::kMicrosecond);

void BM_SceneParseShippedMapRapidJson(benchmark::State& state) {
  const std::string text = engine::ReadDataText(std::filesystem::path(WF_CONTENT_DIR) / "scenes/map5.json", "map5");
  constexpr unsigned kFlags =
      rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
  for (auto _ : state) {
    rapidjson::Document doc;
    doc.Parse<kFlags>(text.data(), text.size());
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SceneParseShippedMapRapidJson)->Unit(benchmark::kMicrosecond);

// What a load parses with: the text into the reader's compact tree, and the tree freed.
void BM_SceneParseDataDocument(benchmark::State& state) {
  const std::string& text = Content().sceneText;
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseDataDocument(text, "bench.json"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SceneParseDataDocument)->Unit(benchmark::kMillisecond);

void BM_SceneLoad1000Objects(benchmark::State& state) {
  BenchContent& content = Content();
  host::GameHost game(content.HostConfigFor());
  engine::World& world = game.world();
  for (auto _ : state) {
    engine::Scene* scene = world.scenes().LoadSceneNow(0);
    state.PauseTiming();
    if (!scene || scene->roots().size() != kRoots) state.SkipWithError("the generated scene did not load");
    // The unload completes in the next frame, which also compacts the world's lists of components.
    world.scenes().UnloadSceneAsync(scene->ref());
    world.Step();
    state.ResumeTiming();
  }
  state.counters["objects"] = kRoots * 10;
}
BENCHMARK(BM_SceneLoad1000Objects)->Unit(benchmark::kMillisecond);

// Leaving a map: the unload completes in the next frame, destroying every object of the scene.
void BM_SceneUnload1000Objects(benchmark::State& state) {
  BenchContent& content = Content();
  host::GameHost game(content.HostConfigFor());
  engine::World& world = game.world();
  for (auto _ : state) {
    state.PauseTiming();
    engine::Scene* scene = world.scenes().LoadSceneNow(0);
    world.scenes().UnloadSceneAsync(scene->ref());
    state.ResumeTiming();
    world.Step();
  }
}
BENCHMARK(BM_SceneUnload1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
