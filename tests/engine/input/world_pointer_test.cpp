// Presses that reach 3D objects through the main camera, and the UI that lies above them.
#include <gtest/gtest.h>

#include <utility>

#include "engine/input/input_system.h"
#include "engine/input/pointer_log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"

namespace engine {
namespace {

using input_test::PointerLog;
using testing_support::TestWorld;
using Log = std::vector<std::string>;

const Vec2 kCentre(360, 640);  // straight below the camera
const Vec2 kCorner(5, 5);      // over empty ground

// A camera 10 units above a crate, looking straight down; the crate's collider sits on a child, its
// handler on the crate itself. Above them a canvas holds a full-screen blocker and a small button-like
// image with a handler, both off at first.
class WorldPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<TestWorld>(std::vector<TestWorld::Build>{[this](Scene& s) {
      Object* cam = s.CreateRoot("camera");
      cam->transform().SetPosition({0, 10, 0});
      cam->transform().SetRotation(QuatFromEulerDegrees({90, 0, 0}));
      camera_ = cam->AddComponent<Camera>();
      Object* crate = s.CreateRoot("crate");
      crate_ = crate->AddComponent<PointerLog>("crate", &log_);
      crate->CreateChild("lid")->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
      Object* hud = s.CreateRoot("hud");
      hud->AddComponent<Canvas>()->SetSortingOrder(10);
      blocker_ = hud->CreateChild("blocker");
      blocker_->AddComponent<Image>()->SetColor(Vec4(0.0f));  // invisible, still catches the pointer
      blocker_->SetActive(false);
      badge_ = hud->CreateChild("badge");
      badge_->AddComponent<UIRect>()->SetSizeDelta({800, 1400});
      badge_->AddComponent<Image>();
      hudLog_ = badge_->AddComponent<PointerLog>("badge", &log_);
      badge_->SetActive(false);
    }});
    (*world_)->scenes().LoadSceneNow(0);
  }

  void Press(Vec2 at) {
    (*world_)->input().PointerDown(0, at);
    (*world_)->input().PointerUp(0, at);
    world_->Steps(1);
  }
  Log Take() { return std::exchange(log_, {}); }

  std::unique_ptr<TestWorld> world_;
  Camera* camera_ = nullptr;
  PointerLog* crate_ = nullptr;
  PointerLog* hudLog_ = nullptr;
  Object* blocker_ = nullptr;
  Object* badge_ = nullptr;
  Log log_;
};

TEST_F(WorldPointer, PressOnAColliderReachesTheNearestHandlerWithTheWorldPoint) {
  Press(kCentre);
  EXPECT_EQ(Take(), (Log{"crate down 360,640", "crate up 360,640"}));
  ASSERT_TRUE(crate_->last.hasWorldPosition);
  EXPECT_NEAR(crate_->last.worldPosition.x, 0.0f, 1e-4f);
  EXPECT_NEAR(crate_->last.worldPosition.y, 0.5f, 1e-4f);
  EXPECT_NEAR(crate_->last.worldPosition.z, 0.0f, 1e-4f);
  Press(kCorner);
  EXPECT_EQ(Take(), Log{}) << "the ray meets nothing there";
}

TEST_F(WorldPointer, AHigherCanvasOverTheObjectTakesThePressEvenWithoutAHandler) {
  blocker_->SetActive(true);
  Press(kCentre);
  EXPECT_EQ(Take(), Log{});
  blocker_->SetActive(false);
  Press(kCentre);
  EXPECT_EQ(Take(), (Log{"crate down 360,640", "crate up 360,640"}));
}

TEST_F(WorldPointer, AUiHandlerIsToldTheWorldPointUnderThePress) {
  badge_->SetActive(true);
  Press(kCentre);
  EXPECT_EQ(Take(), (Log{"badge down 360,640", "badge up 360,640"}));
  ASSERT_TRUE(hudLog_->last.hasWorldPosition);
  EXPECT_NEAR(hudLog_->last.worldPosition.y, 0.5f, 1e-4f);
  Press(kCorner);
  EXPECT_EQ(Take(), (Log{"badge down 5,5", "badge up 5,5"}));
  EXPECT_FALSE(hudLog_->last.hasWorldPosition) << "the ray from the corner misses everything";
}

TEST_F(WorldPointer, WithoutAMainCameraOnlyTheUiIsReached) {
  badge_->SetActive(true);
  camera_->SetEnabled(false);
  Press(kCentre);
  EXPECT_EQ(Take(), (Log{"badge down 360,640", "badge up 360,640"}));
  EXPECT_FALSE(hudLog_->last.hasWorldPosition);
  badge_->SetActive(false);
  Press(kCentre);
  EXPECT_EQ(Take(), Log{});
}

}  // namespace
}  // namespace engine
