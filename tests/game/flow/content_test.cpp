// The shipped content: every scene and template reads without a scene data error, the scene list holds
// the start scene and the maps, each knowing its own index, and every kind of pole of the table has its
// template and mesh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/data/content_pack.h"
#include "engine/data/template_library.h"
#include "engine/registry/field_codec.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "flow_fixture.h"
#include "game/common/pole_kinds.h"
#include "game/economy/order_controller.h"
#include "game/flow/game_manager.h"
#include "game/network/electric_pole.h"

namespace flow_test {
namespace {

namespace fs = std::filesystem;

// Each test loads the shipped content afresh into a world of its own. Most tests only read scenes
// and templates through that world; the last one also runs it frame by frame.
class Content : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id is part of the folder name, so test processes running at the same time don't
    // share a data folder.
    dataDir_ = fs::temp_directory_path() / ("wf-content-test-" + std::to_string(::getpid()));
    // A fatal failure here keeps the test body from running, so the bodies can use pack_ and
    // world_ without checking them.
    ASSERT_NO_THROW(pack_ = engine::LoadContentPack(WF_CONTENT_DIR));
    world_ = std::make_unique<engine::World>(engine::MakeWorldConfig(pack_, &Registry(), dataDir_, 1));
  }
  void TearDown() override {
    // The world was given dataDir_, so it goes before the folder does. The error_code overload
    // keeps a failed removal from throwing out of the tear-down.
    world_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }

  /// Reads a scene file (relative to the content folder) into a scene that never comes alive.
  std::unique_ptr<engine::Scene> Read(int index, const std::string& name) {
    // The scene keeps a reference to *world_, so the caller has to drop it before TearDown; the
    // tests hold it in a local.
    auto scene = std::make_unique<engine::Scene>(*world_, index, name, 1000 + index);
    pack_.sceneBuilder(index, name, *scene);
    return scene;
  }

  fs::path dataDir_;
  engine::ContentPack pack_;
  std::unique_ptr<engine::World> world_;
};

TEST_F(Content, EverySceneAndTemplateReads) {
  std::set<std::string> listed(pack_.sceneList.begin(), pack_.sceneList.end());
  // Listed scenes come first and keep their list position as index; strays are appended after
  // them. With six listed scenes, the first stray is read as index 6.
  std::vector<std::string> files = pack_.sceneList;
  // A scene file left out of the list is still content, and must not rot unnoticed.
  for (const auto& entry : fs::directory_iterator(fs::path(WF_CONTENT_DIR) / "scenes"))
    if (entry.path().extension() == ".json" && !listed.count("scenes/" + entry.path().filename().string()))
      files.push_back("scenes/" + entry.path().filename().string());
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Caught per file, so one broken scene is reported and the rest are still read.
    try {
      Read(static_cast<int>(i), files[i]);
    } catch (const engine::SceneDataError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  const fs::path templates = fs::path(WF_CONTENT_DIR) / "templates";
  // Iterating a missing folder would throw. Failures already recorded for scenes still count after
  // this return.
  if (!fs::exists(templates)) return;
  for (const auto& entry : fs::directory_iterator(templates)) {
    if (entry.path().extension() != ".json") continue;
    try {
      // Templates are looked up by file name without the extension. The result is ignored, as only
      // the reading is under test.
      world_->templates().Get(entry.path().stem().string());
    } catch (const engine::SceneDataError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST_F(Content, StartSceneHoldsTheLoaderWithAClosedFullScreenLoadingScreen) {
  ASSERT_FALSE(pack_.sceneList.empty());
  auto scene = Read(0, pack_.sceneList[0]);
  engine::Object* root = scene->Find("SceneLoader");
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetComponent<game::SceneLoader>(), nullptr);
  engine::Object* screen = scene->Find("SceneLoader/LoadingScreen");
  ASSERT_NE(screen, nullptr);
  // The scene was only read, not run, so this is the state stored in the data.
  EXPECT_FALSE(screen->activeSelf());
  auto* canvas = screen->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 100);
}

TEST_F(Content, EachMapKnowsItsOwnSceneIndex) {
  ASSERT_GE(pack_.sceneList.size(), 2u);
  // Index 0 is the start scene, so the loop must begin at a map: with six scenes, 1 to 5 are
  // valid.
  EXPECT_GE(pack_.loopStart, 1);
  EXPECT_LT(pack_.loopStart, static_cast<int>(pack_.sceneList.size()));
  for (int i = 1; i < static_cast<int>(pack_.sceneList.size()); ++i) {
    SCOPED_TRACE(pack_.sceneList[i]);
    auto scene = Read(i, pack_.sceneList[i]);
    engine::Object* managers = scene->Find("Managers");
    ASSERT_NE(managers, nullptr);
    std::vector<game::GameManager*> gms;
    managers->GetComponentsInChildren(gms, true);
    ASSERT_EQ(gms.size(), 1u);
    // The index is stored in the map's own data, so reordering the scene list without updating the
    // maps fails here.
    EXPECT_EQ(gms[0]->mapIndex(), i);
    engine::Object* orders = scene->Find("Managers/OrderController");
    ASSERT_NE(orders, nullptr);
    EXPECT_NE(orders->GetComponent<game::OrderController>(), nullptr);
  }
}

TEST_F(Content, EveryPoleKindHasItsTemplateWithItsTypeAndMesh) {
  for (const game::PoleKind& kind : game::kPoleKinds) {
    SCOPED_TRACE(game::TemplateName(kind));
    engine::Object* pole = world_->templates().TryGet(game::TemplateName(kind));
    ASSERT_NE(pole, nullptr);
    auto* component = pole->GetComponent<game::ElectricPole>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->PoleType(), kind.type);
    std::vector<engine::MeshRenderer*> meshes;
    pole->GetComponentsInChildren(meshes, true);
    // The mesh may sit on any renderer of the template, next to others with different meshes.
    EXPECT_TRUE(std::any_of(meshes.begin(), meshes.end(), [&](auto* m) { return m->mesh() == kind.mesh; }));
  }
}

TEST_F(Content, StartSceneBringsUpMapOneAndItsFirstOrder) {
  ASSERT_NE(world_->scenes().LoadSceneNow(0), nullptr);
  game::SceneLoader* loader = game::SceneLoader::Instance(*world_);
  ASSERT_NE(loader, nullptr);
  engine::Object* screen = world_->scenes().GetSceneByBuildIndex(0)->Find("SceneLoader/LoadingScreen");
  world_->Step();
  EXPECT_TRUE(screen->activeSelf());
  // Both conditions are needed, since the loader can be between two queued changes with the screen
  // still open. The limit of 60 frames turns a change that never ends into a failure below instead
  // of a hang.
  for (int i = 0; i < 60 && (loader->isChanging() || screen->activeSelf()); ++i) world_->Step();
  EXPECT_FALSE(screen->activeSelf());
  ASSERT_NE(world_->scenes().activeScene(), nullptr);
  EXPECT_EQ(world_->scenes().activeScene()->buildIndex(), 1);
  auto* orders = world_->FindObjectOfType<game::OrderController>();
  ASSERT_NE(orders, nullptr);
  // An order on offer shows that the map's set-up ran; a map without open orders would have moved
  // on to the next one.
  EXPECT_NE(orders->CurrentOrder(), nullptr);
}

}  // namespace
}  // namespace flow_test
