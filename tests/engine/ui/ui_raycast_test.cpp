// Which UI element the pointer meets, and where an element's centre is.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// The centre of a 720 by 1280 screen, the size in force here because no screen size is set. An
// element that fills such a screen holds this point.
const Vec2 kMiddle(360, 640);

// Turns a hit into a name, so a failed expectation prints which element won. A raycast that meets
// nothing gives a null Graphic, which reads as "none"; an object of that name could not be told
// from a miss.
std::string NameOfHit(World& w, Vec2 at) {
  Graphic* g = RaycastUi(w, at);
  return g ? g->object().name() : "none";
}

// Everything covers the whole screen, so only the stacking rules decide.
TEST(RaycastUi, TopmostIsTheHighestCanvasOrderThenTheLatestInHierarchyOrder) {
  // These pointers are filled by the first scene builder, which runs inside LoadSceneNow, so they
  // are null until scene 0 has been loaded.
  Canvas* high = nullptr;
  Object *b1 = nullptr, *b1child = nullptr, *b2 = nullptr;
  TestWorld w({[&](Scene& s) {
                 Object* a = s.CreateRoot("canvasA");
                 high = a->AddComponent<Canvas>();
                 high->SetSortingOrder(5);
                 // No UIRect is added, so the image takes the rect of its canvas, which is the
                 // whole screen.
                 a->CreateChild("a")->AddComponent<Image>();
                 Object* b = s.CreateRoot("canvasB");
                 b->AddComponent<Canvas>();
                 b1 = b->CreateChild("b1");
                 b1->AddComponent<Image>();
                 b1child = b1->CreateChild("b1child");
                 b1child->AddComponent<Text>();
                 b2 = b->CreateChild("b2");
                 b2->AddComponent<Image>();
                 s.CreateRoot("loose")->AddComponent<Image>();  // under no canvas: not UI
               },
               [&](Scene& s) {
                 Object* c = s.CreateRoot("canvasC");
                 c->AddComponent<Canvas>();
                 c->CreateChild("c")->AddComponent<Image>();
               }});
  w->scenes().LoadSceneNow(0);
  EXPECT_EQ(NameOfHit(w.world(), kMiddle), "a") << "a higher order wins though it comes first";
  // With its canvas off, "a" drops out although its own object and image are untouched, and the
  // hit falls through to canvasB.
  high->SetEnabled(false);
  EXPECT_EQ(NameOfHit(w.world(), kMiddle), "b2")
      << "later siblings lie above earlier ones and their children";
  // From here the stack is peeled from the top, each step using another way to take an element
  // out: the raycast flag, an inactive object, then a disabled component. The order matters, since
  // each expectation relies on the elements above being gone already.
  b2->GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_EQ(NameOfHit(w.world(), kMiddle), "b1child");
  b1child->SetActive(false);
  EXPECT_EQ(NameOfHit(w.world(), kMiddle), "b1");
  b1->GetComponent<Image>()->SetEnabled(false);
  // The image on "loose" is still active and enabled here, so this also shows that a graphic under
  // no canvas is not hit.
  EXPECT_EQ(NameOfHit(w.world(), kMiddle), "none");
  w->scenes().LoadSceneNow(1);
  EXPECT_EQ(NameOfHit(w.world(), kMiddle), "c") << "a scene loaded later lies above at the same order";
}

TEST(RaycastUi, OnlyElementsWhoseRectHoldsThePointAreHit) {
  TestWorld w({[&](Scene& s) {
    Object* canvas = s.CreateRoot("canvas");
    canvas->AddComponent<Canvas>();
    Object* button = canvas->CreateChild("button");
    auto* r = button->AddComponent<UIRect>();
    // Both anchors and the pivot sit at the parent's bottom-left corner, so the anchored position
    // is the rect's minimum and the size delta its full size: (100, 200) to (150, 220).
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetPivot({0, 0});
    r->SetAnchoredPosition({100, 200});
    r->SetSizeDelta({50, 20});
    button->AddComponent<Image>();
  }});
  w->scenes().LoadSceneNow(0);
  struct Case {
    Vec2 at;
    const char* hit;
  };
  // Both corners count as inside, so the bounds are inclusive. The misses lie one unit past the
  // left, right and top edges, with the other coordinate kept within range.
  const Case cases[] = {{{100, 200}, "button"}, {{150, 220}, "button"}, {{125, 210}, "button"},
                        {{99, 210}, "none"},    {{151, 210}, "none"},   {{125, 221}, "none"}};
  for (const Case& c : cases) EXPECT_EQ(NameOfHit(w.world(), c.at), c.hit) << c.at.x << "," << c.at.y;
}

// What is hit is what is drawn: the scaled rectangle, on screens of every size and pixel ratio.
TEST(RaycastUi, HitsTheScaledRectangleAtEverySizeAndRatio) {
  Object* button = nullptr;
  TestWorld w({[&](Scene& s) {
    Object* canvas = s.CreateRoot("canvas");
    canvas->AddComponent<Canvas>();
    button = canvas->CreateChild("button");
    auto* r = button->AddComponent<UIRect>();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetPivot({0, 0});
    r->SetAnchoredPosition({100, 200});
    r->SetSizeDelta({50, 20});
    button->AddComponent<Image>();
  }});
  w->scenes().LoadSceneNow(0);
  // The expected scale is the smaller of width / 720 and height / 1280. For 1440x3200 these are 2
  // and 2.5, giving 2; the pixel ratio plays no part.
  struct Screen {
    int width, height;
    float ratio, scale;
  };
  const Screen screens[] = {
      {360, 640, 1, 0.5f}, {1080, 1920, 3, 1.5f}, {1440, 3200, 3, 2}, {1280, 720, 1, 0.5625f}};
  for (const Screen& sc : screens) {
    // The scene is not loaded again between sizes, so the rects must follow the new screen by
    // themselves.
    w->SetScreenSize(sc.width, sc.height, sc.ratio);
    const float k = sc.scale;
    // At 1080x1920 the scale is 1.5, so the button spans (150, 300) to (225, 330) and its centre
    // is (187.5, 315).
    const Vec2 min(100 * k, 200 * k), max(150 * k, 220 * k);
    const std::string where = std::to_string(sc.width) + "x" + std::to_string(sc.height);
    EXPECT_EQ(ScreenRectCenter(*button), (min + max) * 0.5f) << where;
    for (Vec2 inside : {min, max, (min + max) * 0.5f})
      EXPECT_EQ(NameOfHit(w.world(), inside), "button") << where;
    // Each point starts from a corner that counts as inside and moves one pixel along one axis, so
    // a single edge is responsible for each miss.
    for (Vec2 outside : {min - Vec2(1, 0), max + Vec2(1, 0), max + Vec2(0, 1), min - Vec2(0, 1)})
      EXPECT_EQ(NameOfHit(w.world(), outside), "none") << where;
  }
}

TEST(ScreenRectCenter, IsTheCentreOfAShownUiElementOnly) {
  Object *button = nullptr, *loose = nullptr;
  TestWorld w({[&](Scene& s) {
    Object* canvas = s.CreateRoot("canvas");
    canvas->AddComponent<Canvas>();
    button = canvas->CreateChild("button");
    auto* r = button->AddComponent<UIRect>();
    // The anchors and pivot keep their defaults, the middle of the parent. The centre is therefore
    // (360 + 40, 640 - 100) = (400, 540), whatever the size.
    r->SetAnchoredPosition({40, -100});
    r->SetSizeDelta({200, 80});
    loose = s.CreateRoot("loose");
    loose->AddComponent<UIRect>();
  }});
  w->scenes().LoadSceneNow(0);
  EXPECT_EQ(ScreenRectCenter(*button), Vec2(400, 540));
  // A UIRect alone is not enough: without a canvas above it, the object has no place on the screen
  // and the result is empty rather than some default point.
  EXPECT_EQ(ScreenRectCenter(*loose), std::nullopt);
  button->SetActive(false);
  EXPECT_EQ(ScreenRectCenter(*button), std::nullopt);
}

}  // namespace
}  // namespace engine
