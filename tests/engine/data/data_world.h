/*
 * Sets up a complete engine world for a test and tears it down again. Component types go into the
 * registry first, then the pack is loaded, and both go to the world together with a new temporary
 * data directory. Tests reach the world through the arrow operator, or use Read to build a scene
 * from one file without loading it.
 */
#pragma once
// A world running the fixture content pack (tests/fixtures/data/content) with the fixture types.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/content_pack.h"
#include "engine/data/fixture_components.h"
#include "engine/register_engine_components.h"
#include "engine/world.h"

namespace fixture {

inline std::filesystem::path DataFixtures() { return std::filesystem::path(WF_FIXTURE_DIR) / "data"; }
inline std::filesystem::path FixtureContent() { return DataFixtures() / "content"; }

class DataWorld {
 public:
  explicit DataWorld(const std::filesystem::path& contentDir = FixtureContent()) {
    engine::RegisterEngineComponents(registry_);
    RegisterFixtureComponents(registry_);
    pack_ = engine::LoadContentPack(contentDir);
    // mkdtemp replaces the six X characters in place, so the path has to be a writable string.
    std::string dir = (std::filesystem::temp_directory_path() / "wf-data-XXXXXX").string();
    dataDir_ = ::mkdtemp(dir.data());
    world_ = std::make_unique<engine::World>(engine::MakeWorldConfig(pack_, &registry_, dataDir_, 7));
  }
  ~DataWorld() {
    // The world goes first, while the registry it points to and its data directory still exist.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  engine::World* operator->() { return world_.get(); }
  engine::World& world() { return *world_; }
  const engine::ContentPack& pack() const { return pack_; }

  /// Reads a file of the content folder into a scene that is never brought alive.
  std::unique_ptr<engine::Scene> Read(const std::string& relative) {
    auto scene = std::make_unique<engine::Scene>(*world_, 99, relative, 9999);
    pack_.sceneBuilder(99, relative, *scene);
    return scene;
  }

 private:
  engine::ComponentRegistry registry_;
  engine::ContentPack pack_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace fixture
