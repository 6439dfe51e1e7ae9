#pragma once
// A world for engine tests: scenes are built by test code instead of scene files.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/registry/component_registry.h"
#include "engine/world.h"

namespace testing_support {

/// World with scenes "s0", "s1", ... whose contents come from `builders[index]`.
class TestWorld {
 public:
  using Build = std::function<void(engine::Scene&)>;
  /// `loopStart`: the scene play goes on from after the last.
  explicit TestWorld(std::vector<Build> builders, const engine::ComponentRegistry* registry = nullptr,
                     double frameTime = 1.0 / 60.0, int loopStart = 1)
      : builders_(std::move(builders)) {
    engine::WorldConfig config;
    config.registry = registry;
    config.frameTime = frameTime;
    config.loopStart = loopStart;
    for (std::size_t i = 0; i < builders_.size(); ++i) config.sceneList.push_back("s" + std::to_string(i));
    config.sceneBuilder = [this](int index, const std::string&, engine::Scene& scene) {
      if (builders_[index]) builders_[index](scene);
    };
    config.dataDir = std::filesystem::temp_directory_path() / ("wf-test-" + std::to_string(::getpid()) + "-" +
                                                                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    dataDir_ = config.dataDir;
    world_ = std::make_unique<engine::World>(std::move(config));
  }
  ~TestWorld() {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  engine::World& world() { return *world_; }
  engine::World* operator->() { return world_.get(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world_->Step();
  }

 private:
  std::vector<Build> builders_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
