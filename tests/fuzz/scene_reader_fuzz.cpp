// Fuzzes the scene reader: any bytes read as a scene file either load (and come alive, and unload) or
// fail with SceneDataError. Anything else escaping, and any memory fault, is a find. Templates come
// from the data fixtures, so inputs may copy and name them.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/content_pack.h"
#include "engine/data/data_value.h"
#include "engine/data/fixture_components.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_reader.h"
#include "engine/register_engine_components.h"
#include "engine/world.h"

namespace {

std::string gInput;

engine::World& FuzzWorld() {
  static engine::ComponentRegistry registry;
  static std::unique_ptr<engine::World> world = [] {
    engine::RegisterEngineComponents(registry);
    fixture::RegisterFixtureComponents(registry);
    engine::ContentPack pack =
        engine::LoadContentPack(std::filesystem::path(WF_FIXTURE_DIR) / "data" / "content");
    std::string dir = (std::filesystem::temp_directory_path() / "wf-fuzz-XXXXXX").string();
    auto config = engine::MakeWorldConfig(pack, &registry, ::mkdtemp(dir.data()), 1);
    config.sceneBuilder = [](int, const std::string&, engine::Scene& scene) {
      // The game's own parser, as scene files are read; it hands text it refuses to the library for
      // the message, so both are exercised.
      const engine::DataDocument doc = engine::ParseDataDocument(gInput, "fuzz.json");
      engine::ReadScene(scene.world(), doc.root(), "fuzz.json", scene);
    };
    return std::make_unique<engine::World>(std::move(config));
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& world = FuzzWorld();
  gInput.assign(reinterpret_cast<const char*>(data), size);
  engine::Scene* scene = nullptr;
  try {
    scene = world.scenes().LoadSceneNow(0);
  } catch (const engine::SceneDataError&) {
    return 0;
  }
  if (scene) world.scenes().UnloadSceneAsync(scene->ref());
  world.Step();
  return 0;
}
