// The shipped maps 1 and 2 carry a complete tutorial: the map's controller with every scene reference
// set, its save handler in the save manager's list, the hand and the tutorial camera controller hidden
// when the map opens, and the screen hand laid out where the mode buttons' anchored positions point.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/content_pack.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"
#include "game/camera/camera_controller.h"
#include "game/economy/order_controller.h"
#include "game/persistence/save_data_manager.h"
#include "game/persistence/tutorial_save_data_handler.h"
#include "game/tutorial/first_map_tutorial_controller.h"
#include "game/tutorial/second_map_tutorial_controller.h"
#include "tutorial_registry.h"

namespace game::tutorial_test {
namespace {

namespace fs = std::filesystem;

struct MapCase {
  int map;
  const char* firstLesson;
};

class MapTutorial : public ::testing::TestWithParam<MapCase> {
 protected:
  void SetUp() override {
    dataDir_ = fs::temp_directory_path() / ("wf-map-tutorial-" + std::to_string(::getpid()));
    pack_ = engine::LoadContentPack(WF_CONTENT_DIR);
    world_ = std::make_unique<engine::World>(engine::MakeWorldConfig(pack_, &Registry(), dataDir_, 1));
    // Opened without the start scene, the map's game manager stays inert: nothing is set up.
    scene_ = world_->scenes().LoadSceneNow(GetParam().map);
    ASSERT_NE(scene_, nullptr);
  }
  void TearDown() override {
    world_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
  engine::Object& Find(const std::string& path) {
    engine::Object* o = scene_->Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }

  fs::path dataDir_;
  engine::ContentPack pack_;
  std::unique_ptr<engine::World> world_;
  engine::Scene* scene_ = nullptr;
};

TEST_P(MapTutorial, TheControllerHasEveryReferenceAndBuildsItsLessons) {
  auto* controller = Find("Tutorial").GetComponent<TutorialController>();
  ASSERT_NE(controller, nullptr);
  if (GetParam().map == 1) {
    auto* first = dynamic_cast<FirstMapTutorialController*>(controller);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->HasAllReferences());
  } else {
    auto* second = dynamic_cast<SecondMapTutorialController*>(controller);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->HasAllReferences());
  }
  // The lessons follow the map's orders to the third one.
  EXPECT_GE(Find("Managers/OrderController").GetComponent<OrderController>()->OrderCount(), 3);
  controller->Init(0);
  ASSERT_NE(controller->CurrentTutorial(), nullptr);
  EXPECT_STREQ(controller->CurrentTutorial()->Name(), GetParam().firstLesson);
  EXPECT_EQ(controller->QueuedCount(), 3u);
}

TEST_P(MapTutorial, ItsSaveHandlerIsTheLastOfTheSaveManager) {
  auto* handler = Find("Tutorial").GetComponent<TutorialSaveDataHandler>();
  ASSERT_NE(handler, nullptr);
  const auto& handlers = Find("Managers/SaveDataManager").GetComponent<SaveDataManager>()->Handlers();
  ASSERT_FALSE(handlers.empty());
  EXPECT_EQ(handlers.back(), handler);
  EXPECT_EQ(std::count(handlers.begin(), handlers.end(), handler), 1);
}

TEST_P(MapTutorial, TheMapOpensWithTheHandHiddenAndTheDefaultCameraController) {
  EXPECT_FALSE(Find("Tutorial/Hand").activeSelf());
  EXPECT_FALSE(Find("TutorialOverlay/ModeRow/ScreenHand").activeSelf());
  EXPECT_FALSE(Find("TutorialCamera/TutorialInputSurface").activeSelf());
  EXPECT_TRUE(Find("CameraRig/InputCanvas/InputSurface").activeInHierarchy());
  // One controller at work: two would both move the mount.
  EXPECT_EQ(world_->FindObjectsOfType<CameraController>().size(), 1u);
}

TEST_P(MapTutorial, TheScreenHandSitsInARectangleLaidOutLikeTheModeButtons) {
  // The hand takes over a button's anchored position as it is: both parents must be the same rectangle.
  const engine::Rect buttons = engine::ScreenRectOf(Find("UI/ModePanel"));
  const engine::Rect hand = engine::ScreenRectOf(Find("TutorialOverlay/ModeRow"));
  EXPECT_EQ(hand, buttons);
  for (const char* button : {"UI/ModePanel/Yellow", "UI/ModePanel/Blue", "UI/ModePanel/Chainsaw"}) {
    auto* rect = Find(button).GetComponent<engine::UIRect>();
    ASSERT_NE(rect, nullptr) << button;
    EXPECT_EQ(rect->anchorMin(), engine::Vec2(0.5f)) << button;
    EXPECT_EQ(rect->anchorMax(), engine::Vec2(0.5f)) << button;
  }
  auto* screenHand = Find("TutorialOverlay/ModeRow/ScreenHand").GetComponent<engine::UIRect>();
  EXPECT_EQ(screenHand->anchorMin(), engine::Vec2(0.5f));
  EXPECT_EQ(screenHand->anchorMax(), engine::Vec2(0.5f));
}

INSTANTIATE_TEST_SUITE_P(Maps, MapTutorial,
                         ::testing::Values(MapCase{1, "CameraMoveAroundTutorial"},
                                           MapCase{2, "SelectBluePoleTutorial"}),
                         [](const auto& info) { return "Map" + std::to_string(info.param.map); });

}  // namespace
}  // namespace game::tutorial_test
