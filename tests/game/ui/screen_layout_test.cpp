// Every shipped map's user interface on the screens players have: small and tall phones, a tablet and
// landscape desktop windows, at pixel ratios 1 to 3. Every panel, shown or not, lies inside the screen,
// every text is big enough to read, and the tutorial's screen hand still points at the mode buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/render/font_atlas.h"
#include "engine/data/content_pack.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"
#include "support/game_scene_fields.h"
#include "support/temp_folder.h"

namespace game {
namespace {

// Smallest readable text in dp: the size of a phone's smallest captions.
constexpr float kMinTextDp = 12.0f;
// Rectangles are compared with a little slack for float rounding of the scaled layout.
constexpr float kSlackPx = 0.01f;

struct ScreenCase {
  int width, height;
  float ratio;
};

const ScreenCase kScreens[] = {
    {360, 640, 1},   {720, 1280, 2},  {750, 1334, 2},  {1080, 1920, 3},
    {1170, 2532, 3}, {1440, 3200, 3}, {1536, 2048, 2},                  // a tablet, wider than the reference
    {1280, 720, 1},  {1920, 1080, 1}, {2560, 1440, 2}, {1024, 768, 1},  // desktop windows
};

std::string Describe(const ScreenCase& s) {
  char text[48];
  std::snprintf(text, sizeof text, "%dx%d@%g", s.width, s.height, static_cast<double>(s.ratio));
  return text;
}

std::string PathOf(const engine::Object& o) {
  return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

// Every object under a canvas, shown or hidden, depth-first.
void CollectUi(engine::Object& o, std::vector<engine::Object*>& out) {
  if (engine::RootCanvasOf(o)) out.push_back(&o);
  for (const auto& child : o.children()) CollectUi(*child, out);
}

class ScreenLayout : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    pack_ = engine::LoadContentPack(WF_CONTENT_DIR);
    world_ = std::make_unique<engine::World>(
        engine::MakeWorldConfig(pack_, &testing_support::Registry(), data_.path(), 1));
    // Opened without the start scene: the map's objects exist, its game stays inert.
    scene_ = world_->scenes().LoadSceneNow(GetParam());
    ASSERT_NE(scene_, nullptr);
    for (const auto& root : scene_->roots()) CollectUi(*root, ui_);
    ASSERT_GT(ui_.size(), 50u) << "the map's UI is there";
  }

  engine::testing::TempFolder data_;
  engine::ContentPack pack_;
  std::unique_ptr<engine::World> world_;
  engine::Scene* scene_ = nullptr;
  std::vector<engine::Object*> ui_;
};

TEST_P(ScreenLayout, EveryPanelLiesInsideTheScreenAndEveryTextIsReadable) {
  for (const ScreenCase& s : kScreens) {
    world_->SetScreenSize(s.width, s.height, s.ratio);
    const engine::Rect screen = engine::ScreenRect(*world_);
    for (engine::Object* o : ui_) {
      const engine::Rect r = engine::ScreenRectOf(*o);
      EXPECT_TRUE(r.min.x >= screen.min.x - kSlackPx && r.min.y >= screen.min.y - kSlackPx &&
                  r.max.x <= screen.max.x + kSlackPx && r.max.y <= screen.max.y + kSlackPx)
          << Describe(s) << ": " << PathOf(*o) << " spans (" << r.min.x << ", " << r.min.y << ") to ("
          << r.max.x << ", " << r.max.y << ")";
      if (const auto* text = o->GetComponent<engine::Text>()) {
        EXPECT_GE(text->screenFontSize() / s.ratio, kMinTextDp - 1e-3f)
            << Describe(s) << ": " << PathOf(*o) << " is drawn at " << text->screenFontSize() << " px";
        EXPECT_LE(text->screenFontSize(), r.size().y + kSlackPx)
            << Describe(s) << ": " << PathOf(*o) << " is taller than its rectangle";
      }
    }
  }
}

// The hand takes a mode button's anchored position in a row laid out like the mode panel, on another
// canvas: both canvases must scale alike for it to land on the button.
// With every panel open, the renderer's UI items are the rectangles the pointer hits and the texts at
// their scaled size, in the order the UI ray test ranks them.
TEST_P(ScreenLayout, WhatIsDrawnIsWhatIsHit) {
  // The hand is animated, which moves its picture: it is left out here.
  if (engine::Object* overlay = scene_->Find("TutorialOverlay")) overlay->SetActive(false);
  for (engine::Object* o : ui_) {
    o->SetActive(true);
    if (auto* text = o->GetComponent<engine::Text>()) text->SetText("Order 1/3");
  }
  engine::DrawList list;
  for (const ScreenCase& s : {kScreens[0], kScreens[4], kScreens[7]}) {
    world_->SetScreenSize(s.width, s.height, s.ratio);
    struct Expected {
      engine::Object* object;
      engine::Rect rect;
      float fontSize;
      int order;
    };
    std::vector<Expected> expected;
    for (engine::Object* o : ui_) {
      if (!o->activeInHierarchy()) continue;
      const int order = o->GetComponentInParent<engine::Canvas>()->sortingOrder();
      if (o->GetComponent<engine::Image>()) expected.push_back({o, engine::ScreenRectOf(*o), 0.0f, order});
      if (auto* text = o->GetComponent<engine::Text>())
        expected.push_back({o, engine::ScreenRectOf(*o), text->screenFontSize(), order});
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Expected& a, const Expected& b) { return a.order < b.order; });
    engine::BuildDrawList(*world_, list);
    ASSERT_EQ(list.ui.size(), expected.size()) << Describe(s);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const engine::UiItem& item = list.ui[i];
      const std::string what = Describe(s) + ": " + PathOf(*expected[i].object);
      EXPECT_NEAR(item.rect.min.x, expected[i].rect.min.x, 0.01f) << what;
      EXPECT_NEAR(item.rect.min.y, expected[i].rect.min.y, 0.01f) << what;
      EXPECT_NEAR(item.rect.max.x, expected[i].rect.max.x, 0.01f) << what;
      EXPECT_NEAR(item.rect.max.y, expected[i].rect.max.y, 0.01f) << what;
      EXPECT_NEAR(item.fontSize, expected[i].fontSize, 0.01f) << what;
    }
  }
}

// The in-game bar's three texts, at the widest values a map shows, measured in the shipped font as the
// renderer draws them: each fits its rectangle on one line, and none runs into another or into the
// restart button.
TEST_P(ScreenLayout, TheInGameBarTextsStayApart) {
  render::FontAtlas font;
  std::string error;
  ASSERT_TRUE(font.Load(std::filesystem::path(WF_CONTENT_DIR) / "fonts" / "DejaVuSans.ttf", &error)) << error;
  const std::pair<const char*, const char*> texts[] = {{"UI/InGamePanel/TopBar/Money", "99999"},
                                                       {"UI/InGamePanel/TopBar/Progress", "Connected: 9/ 9"},
                                                       {"UI/InGamePanel/TopBar/Profit", "Profit: -1500"},
                                                       {"UI/InGamePanel/TopBar/Profit", "Profit: +1500"}};
  for (const ScreenCase& s : kScreens) {
    world_->SetScreenSize(s.width, s.height, s.ratio);
    std::vector<std::pair<std::string, engine::Rect>> drawn;
    for (const auto& [path, value] : texts) {
      engine::Object* o = scene_->Find(path);
      ASSERT_NE(o, nullptr) << path;
      const auto* text = o->GetComponent<engine::Text>();
      const engine::Rect box = engine::ScreenRectOf(*o);
      const float width = font.Measure(value, static_cast<int>(std::lround(text->screenFontSize())));
      EXPECT_LE(width, box.size().x) << Describe(s) << ": '" << value << "' is wider than " << path;
      float x = box.center().x - width * 0.5f;
      if (text->alignment() == engine::TextAlignment::kLeft) x = box.min.x;
      if (text->alignment() == engine::TextAlignment::kRight) x = box.max.x - width;
      drawn.push_back({std::string(value), engine::Rect{{x, box.min.y}, {x + width, box.max.y}}});
    }
    drawn.push_back(
        {"the restart button", engine::ScreenRectOf(*scene_->Find("UI/InGamePanel/RestartButton"))});
    for (std::size_t i = 0; i < drawn.size(); ++i)
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        if (drawn[i].first.rfind("Profit", 0) == 0 && drawn[j].first.rfind("Profit", 0) == 0) continue;
        const bool apart =
            drawn[i].second.max.x <= drawn[j].second.min.x || drawn[j].second.max.x <= drawn[i].second.min.x;
        EXPECT_TRUE(apart) << Describe(s) << ": '" << drawn[i].first << "' (" << drawn[i].second.min.x
                           << " to " << drawn[i].second.max.x << ") runs into '" << drawn[j].first << "' ("
                           << drawn[j].second.min.x << " to " << drawn[j].second.max.x << ")";
      }
  }
}

class ScreenHand : public ScreenLayout {};

TEST_P(ScreenHand, LandsOnEveryModeButtonAtEverySize) {
  engine::Object* hand = scene_->Find("TutorialOverlay/ModeRow/ScreenHand");
  engine::Object* panel = scene_->Find("UI/ModePanel");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(panel, nullptr);
  auto* handRect = hand->GetComponent<engine::UIRect>();
  for (const ScreenCase& s : kScreens) {
    world_->SetScreenSize(s.width, s.height, s.ratio);
    for (const auto& holder : panel->children()) {
      handRect->SetAnchoredPosition(holder->GetComponent<engine::UIRect>()->anchoredPosition());
      const engine::Vec2 at = engine::ScreenRectOf(*hand).center();
      const engine::Vec2 button = engine::ScreenRectOf(*holder).center();
      EXPECT_NEAR(at.x, button.x, 0.01f) << Describe(s) << ": " << holder->name();
      EXPECT_NEAR(at.y, button.y, 0.01f) << Describe(s) << ": " << holder->name();
    }
  }
}

std::string MapName(const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); }
INSTANTIATE_TEST_SUITE_P(Maps, ScreenLayout, ::testing::Values(1, 2, 3, 4, 5), MapName);
// Only the first two maps teach, with the hand.
INSTANTIATE_TEST_SUITE_P(TutorialMaps, ScreenHand, ::testing::Values(1, 2), MapName);

}  // namespace
}  // namespace game
