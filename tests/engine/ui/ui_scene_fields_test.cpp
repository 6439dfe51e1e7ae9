// UI elements read from scene data under their field names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/scene_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

TEST(UiSceneFields, EveryFieldIsReadUnderItsName) {
  // Several values differ from what an untouched component holds, such as a fillAmount of 0.25
  // against 1 and a raycastTarget of false against true, so a field that was skipped would show.
  // The text leaves out raycastTarget and its colour's fourth number to check what stands in for
  // them.
  const Json doc = Json::parse(R"({"objects": [{"name": "hud",
    "components": [{"type": "Canvas", "sortingOrder": 3, "referenceResolution": [1080, 1920],
                    "screenMatch": "widthOrHeight", "matchWidthOrHeight": 0.5}],
    "children": [{"name": "bar", "components": [
      {"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
       "anchoredPosition": [0, -8], "sizeDelta": [-16, 40]},
      {"type": "Image", "color": [1, 0, 0, 0.5], "fillAmount": 0.25, "raycastTarget": false},
      {"type": "Text", "text": "Order 1/3", "fontSize": 32, "color": [0, 1, 0]},
      {"type": "Button", "interactable": false, "onClick": []}]}]}]})");
  // The builder needs the world to read into, but that world exists only once w is constructed.
  // The lambda therefore captures this pointer by reference, and it must be set before
  // LoadSceneNow runs the builder; loading earlier would go through null.
  TestWorld* tw = nullptr;
  TestWorld w({[&](Scene& s) { ReadScene(tw->world(), doc, "hud.json", s); }});
  tw = &w;
  w->scenes().LoadSceneNow(0);
  Object* bar = w->scenes().GetSceneByBuildIndex(0)->Find("hud/bar");
  // An assertion that ends the test, because the lines below dereference bar.
  ASSERT_NE(bar, nullptr);
  const Canvas* canvas = bar->parent()->GetComponent<Canvas>();
  EXPECT_EQ(canvas->sortingOrder(), 3);
  EXPECT_EQ(canvas->referenceResolution(), Vec2(1080, 1920));
  EXPECT_EQ(canvas->screenMatch(), ScreenMatch::kWidthOrHeight);
  EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), 0.5f);
  auto* rect = bar->GetComponent<UIRect>();
  EXPECT_EQ(rect->anchorMin(), Vec2(0, 1));
  EXPECT_EQ(rect->anchorMax(), Vec2(1, 1));
  EXPECT_EQ(rect->pivot(), Vec2(0.5f, 1));
  EXPECT_EQ(rect->anchoredPosition(), Vec2(0, -8));
  EXPECT_EQ(rect->sizeDelta(), Vec2(-16, 40));
  // 720 x 1280 on a 1080 x 1920 reference: two thirds of a pixel per unit.
  const Rect r = rect->screenRect();
  // The width delta of -16 insets 8 units on each side, and 8 * 2/3 = 16/3 pixels. The top gap of
  // 8 units comes to the same, and the height of 40 units to 80/3. Thirds have no exact float,
  // hence the tolerance.
  EXPECT_NEAR(r.min.x, 16.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(r.max.y, 1280.0f - 16.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(r.size().y, 80.0f / 3.0f, 1e-3f);
  auto* image = bar->GetComponent<Image>();
  EXPECT_EQ(image->color(), Vec4(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  EXPECT_FALSE(image->raycastTarget());
  auto* text = bar->GetComponent<Text>();
  EXPECT_EQ(text->text(), "Order 1/3");
  EXPECT_EQ(text->fontSize(), 32);
  // The data gives three numbers; the missing alpha reads as 1, fully opaque.
  EXPECT_EQ(text->color(), Vec4(0, 1, 0, 1));
  EXPECT_TRUE(text->raycastTarget()) << "the default";
  EXPECT_FALSE(bar->GetComponent<Button>()->interactable());
}

TEST(UiSceneFields, AnUnknownScreenMatchIsADataErrorNamingIt) {
  // The text is valid JSON with a known component and field, so the value "stretch" is the one
  // thing left to be refused.
  const Json doc = Json::parse(
      R"({"objects": [{"name": "hud", "components": [{"type": "Canvas", "screenMatch": "stretch"}]}]})");
  TestWorld* tw = nullptr;
  TestWorld w({[&](Scene& s) { ReadScene(tw->world(), doc, "hud.json", s); }});
  tw = &w;
  // Caught by hand because the message is checked as well as the type. The builder reads the data
  // during the load, so the error comes out of LoadSceneNow.
  try {
    w->scenes().LoadSceneNow(0);
    FAIL() << "no error";
  } catch (const SceneDataError& e) {
    // Searches for a part of the message, so other text around it does not matter. It has to name
    // both the field and the refused value.
    EXPECT_NE(std::string(e.what()).find("field 'screenMatch': unknown screen match 'stretch'"),
              std::string::npos)
        << e.what();
  }
}

// Values outside the range are clamped to the nearer end rather than refused: 1.5 becomes 1 and
// -0.2 becomes 0. A new image starts full, at 1.
TEST(Image, FillAmountStaysWithinZeroAndOne) {
  Image image;
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  image.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  image.SetFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
  image.SetFillAmount(0.4f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.4f);
}

}  // namespace
}  // namespace engine
