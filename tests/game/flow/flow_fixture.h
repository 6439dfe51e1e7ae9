#pragma once
// Worlds for the game-flow tests: a start scene with the scene loader and its loading screen, and small
// map scenes built in code. Scene fields are set through the registered field readers, so the names
// the scene data uses are checked too.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "engine/registry/field_codec.h"
#include "engine/world.h"
#include "game/flow/scene_loader.h"
#include "game/register_game_components.h"
#include "support/game_scene_fields.h"
#include "support/test_world.h"

namespace flow_test {

using testing_support::TestWorld;

using testing_support::Registry;
using testing_support::SetSceneField;

/// Counts the enable and disable steps of the object it sits on (the loading screen).
class ActivationProbe : public engine::Component {
 public:
  int opened = 0;
  int closed = 0;

 protected:
  void OnEnable() override { ++opened; }
  void OnDisable() override { ++closed; }
};

/// The start scene: "SceneLoader" with its loading screen child "SceneLoader/LoadingScreen", closed.
inline void BuildStartScene(engine::Scene& scene) {
  engine::Object* root = scene.CreateRoot("SceneLoader");
  auto* loader = root->AddComponent<game::SceneLoader>();
  engine::Object* screen = root->CreateChild("LoadingScreen");
  screen->SetActive(false);
  screen->AddComponent<ActivationProbe>();
  SetSceneField(*loader, "_loadingScreen", "SceneLoader/LoadingScreen");
}

/// A map scene with a single root named "Map<index>".
inline TestWorld::Build PlainMap(int index) {
  return [index](engine::Scene& scene) { scene.CreateRoot("Map" + std::to_string(index)); };
}

/// The start scene followed by `maps` plain maps.
inline std::vector<TestWorld::Build> PlainGame(int maps) {
  std::vector<TestWorld::Build> builds{BuildStartScene};
  for (int i = 1; i <= maps; ++i) builds.push_back(PlainMap(i));
  return builds;
}

/// What one frame left behind.
struct FrameState {
  std::vector<int> maps;  ///< scene indices of the loaded scenes other than the original start scene
  int active = -1;        ///< scene index of the active scene, -1 for none
  bool screenOpen = false;
};

/// Steps a world frame by frame and records each frame's state, so that a test can check every frame.
class FlowDriver {
 public:
  explicit FlowDriver(TestWorld& world) : world_(world) {}

  /// Loads the start scene as the front-end does.
  void Boot() {
    engine::Scene* start = world_->scenes().LoadSceneNow(0);
    ASSERT_NE(start, nullptr);
    start_ = start->ref();
    loader_ = start->Find("SceneLoader")->GetComponent<game::SceneLoader>();
    screen_ = start->Find("SceneLoader/LoadingScreen");
  }
  /// The loader of the start scene; null once it is gone (it never should be).
  game::SceneLoader* loader() const { return loader_.get(); }
  ActivationProbe& screenProbe() const { return *screen_->GetComponent<ActivationProbe>(); }

  FrameState Snapshot() const {
    FrameState s;
    engine::Scene* start = world_->scenes().Resolve(start_);
    for (engine::Scene* scene : world_->scenes().loadedScenes())
      if (scene != start && scene != &world_->scenes().persistentScene())
        s.maps.push_back(scene->buildIndex());
    engine::Scene* active = world_->scenes().activeScene();
    s.active = active ? active->buildIndex() : -1;
    s.screenOpen = screen_ && screen_->activeSelf();
    return s;
  }

  /// Steps `n` frames.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      world_->Step();
      frames_.push_back(Snapshot());
    }
  }
  /// Steps until the loader is idle (at most `limit` frames); false when it never got there.
  bool RunUntilIdle(int limit = 30) {
    for (int i = 0; i < limit && loader(); ++i) {
      Steps(1);
      if (loader() && !loader()->isChanging() && !frames_.back().screenOpen) return true;
    }
    return false;
  }

  const std::vector<FrameState>& frames() const { return frames_; }
  void ClearFrames() { frames_.clear(); }
  /// The largest number of maps loaded together in any recorded frame.
  std::size_t MostMapsAtOnce() const {
    std::size_t most = 0;
    for (const auto& f : frames_) most = std::max(most, f.maps.size());
    return most;
  }
  /// The maps made active, in order, each once per change.
  std::vector<int> ActivatedMaps() const {
    std::vector<int> out;
    int last = -1;
    for (const auto& f : frames_) {
      if (f.active != last && f.active > 0) out.push_back(f.active);
      last = f.active;
    }
    return out;
  }

 private:
  TestWorld& world_;
  engine::SceneRef start_;
  engine::Handle<game::SceneLoader> loader_;
  engine::Handle<engine::Object> screen_;
  std::vector<FrameState> frames_;
};

}  // namespace flow_test
