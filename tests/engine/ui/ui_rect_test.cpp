// Where UI rectangles land on the screen.
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Each edge starts at its anchor's point in the parent. The minimum is then moved by
// anchoredPosition - sizeDelta * pivot, and the maximum lies sizeDelta further out than the
// anchors' span. For "centred and moved", x starts at 360 - 30 - 50 = 280 and ends at 280 + 100 =
// 380.
TEST(UIRect, AnchorsPivotPositionAndSizePlaceTheRectInItsParent) {
  struct Case {
    const char* what;
    // sizeDelta is added to the span between the anchors. Where the anchors coincide it is the
    // size itself; where they stretch, a negative value insets the rect. With -20 across 720 and a
    // pivot of 0.5, x runs from 10 to 710.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{310, 615}, {410, 665}}},
      {"centred and moved",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {-30, 20},
       {100, 50},
       {{280, 635}, {380, 685}}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {720, 1280}}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{10, 20}, {710, 1260}}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {16, 24}, {80, 40}, {{16, 24}, {96, 64}}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {{660, 1220}, {710, 1270}}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {{0, 1180}, {720, 1280}}},
  };
  const Rect screen{{0, 0}, {720, 1280}};
  for (const Case& c : cases) {
    // The rect belongs to no object and no canvas. RectIn works from the parent rect it is given,
    // so the expected numbers involve no scale.
    UIRect r;
    r.SetAnchorMin(c.anchorMin);
    r.SetAnchorMax(c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetAnchoredPosition(c.anchoredPosition);
    r.SetSizeDelta(c.sizeDelta);
    Rect got = r.RectIn(screen);
    EXPECT_EQ(got.min, c.expected.min) << c.what;
    EXPECT_EQ(got.max, c.expected.max) << c.what;
  }
}

TEST(UIRect, NestedRectsFollowTheNearestAncestorRectAndTheScreenSize) {
  Object* panel = nullptr;
  Object* plain = nullptr;
  Object* inner = nullptr;
  TestWorld w({[&](Scene& s) {
    Object* canvas = s.CreateRoot("canvas");
    canvas->AddComponent<Canvas>();
    // The canvas object has no UIRect, so the panel is placed against the full screen.
    panel = canvas->CreateChild("panel");
    auto* p = panel->AddComponent<UIRect>();
    p->SetAnchorMin({0, 0});
    p->SetAnchorMax({0, 0});
    p->SetPivot({0, 0});
    p->SetAnchoredPosition({100, 100});
    p->SetSizeDelta({200, 100});
    plain = panel->CreateChild("plain");  // no rect of its own: takes its parent's
    inner = plain->CreateChild("inner");
    auto* i = inner->AddComponent<UIRect>();
    // Stretched over the nearest rect above, which is the panel's (100, 100) to (300, 200),
    // reached through "plain". The delta of -20 with the default middle pivot takes 10 off each
    // side, giving (110, 110) to (290, 190).
    i->SetAnchorMin({0, 0});
    i->SetAnchorMax({1, 1});
    i->SetSizeDelta({-20, -20});
  }});
  w->scenes().LoadSceneNow(0);
  EXPECT_EQ(ScreenRectOf(*panel->parent()), (Rect{{0, 0}, {720, 1280}}));
  EXPECT_EQ(ScreenRectOf(*panel), (Rect{{100, 100}, {300, 200}}));
  EXPECT_EQ(ScreenRectOf(*plain), (Rect{{100, 100}, {300, 200}}));
  EXPECT_EQ(ScreenRectOf(*inner), (Rect{{110, 110}, {290, 190}}));
  // The canvas rect is in pixels, so it becomes the new screen size itself and is not multiplied
  // by the scale.
  w->SetScreenSize(1280, 720);
  EXPECT_EQ(ScreenRectOf(*panel->parent()), (Rect{{0, 0}, {1280, 720}}));
}

// The two candidates are screen width / reference width and screen height / reference height.
// kExpand takes the smaller, kShrink the larger, and kWidthOrHeight blends from the width's at 0
// to the height's at 1.
TEST(CanvasScale, FollowsTheScreenFromTheReferenceResolution) {
  struct Case {
    const char* what;
    ScreenMatch match;
    float blend;
    Vec2 screen;
    float expected;
  };
  // The blend works on ratios, not on plain averages: for 1440x640 the candidates are 2 and 0.5,
  // and halfway gives 1, where an arithmetic mean would give 1.25. A 0x0 screen reads as one pixel
  // per side, so the scale stays above zero at the smaller of 1/720 and 1/1280.
  const Case cases[] = {
      {"the reference itself", ScreenMatch::kExpand, 0, {720, 1280}, 1.0f},
      {"small phone", ScreenMatch::kExpand, 0, {360, 640}, 0.5f},
      {"tall phone: the width limits", ScreenMatch::kExpand, 0, {1440, 3200}, 2.0f},
      {"desktop window: the height limits", ScreenMatch::kExpand, 0, {1280, 720}, 0.5625f},
      {"shrink on a tall phone", ScreenMatch::kShrink, 0, {1440, 3200}, 2.5f},
      {"shrink in a desktop window", ScreenMatch::kShrink, 0, {1280, 720}, 1280.0f / 720.0f},
      {"match width", ScreenMatch::kWidthOrHeight, 0, {1440, 3200}, 2.0f},
      {"match height", ScreenMatch::kWidthOrHeight, 1, {1440, 3200}, 2.5f},
      {"halfway between x2 and x0.5", ScreenMatch::kWidthOrHeight, 0.5f, {1440, 640}, 1.0f},
      {"a blend beyond 1 reads as 1", ScreenMatch::kWidthOrHeight, 7, {1440, 3200}, 2.5f},
      {"a minimised window", ScreenMatch::kExpand, 0, {0, 0}, 1.0f / 1280.0f},
  };
  for (const Case& c : cases) {
    // No reference is set here, so the cases rest on the canvas's default of 720x1280.
    Canvas canvas;
    canvas.SetScreenMatch(c.match);
    canvas.SetMatchWidthOrHeight(c.blend);
    EXPECT_FLOAT_EQ(canvas.ScaleFactorFor(c.screen), c.expected) << c.what;
  }
  Canvas unscaled;
  // A zero reference cannot be divided by, so the scale falls back to 1.
  unscaled.SetReferenceResolution({0, 0});
  EXPECT_FLOAT_EQ(unscaled.ScaleFactorFor({1440, 3200}), 1.0f) << "no reference: one unit, one pixel";
}

// A restart button in the top-right corner, and a nested canvas (its own sorting, another reference
// that does not count) holding a label in the bottom-left corner.
TEST(UIRect, OffsetsSizesAndFontsScaleWithTheRootCanvasAtEverySizeAndRatio) {
  Object *button = nullptr, *label = nullptr;
  TestWorld w({[&](Scene& s) {
    Object* canvas = s.CreateRoot("canvas");
    canvas->AddComponent<Canvas>();
    // Anchors from 0 to 1 with a zero size delta make the canvas's own rect fill the screen, so
    // the button's corner is the screen's corner.
    canvas->AddComponent<UIRect>()->SetAnchorMax({1, 1});
    canvas->GetComponent<UIRect>()->SetAnchorMin({0, 0});
    canvas->GetComponent<UIRect>()->SetSizeDelta({0, 0});
    button = canvas->CreateChild("button");
    auto* b = button->AddComponent<UIRect>();
    b->SetAnchorMin({1, 1});
    b->SetAnchorMax({1, 1});
    // With the pivot in the same corner as the anchors, the offset of -15 is the gap to the
    // screen's edge and the button grows inwards from there.
    b->SetPivot({1, 1});
    b->SetAnchoredPosition({-15, -15});
    b->SetSizeDelta({110, 90});
    Object* inner = canvas->CreateChild("inner");
    // Taken by itself, this reference would give 7.2 on a 720x1280 screen. The label must still
    // get the root canvas's scale of 1.
    inner->AddComponent<Canvas>()->SetReferenceResolution({100, 100});
    label = inner->CreateChild("label");
    auto* l = label->AddComponent<UIRect>();
    l->SetAnchorMin({0, 0});
    l->SetAnchorMax({0, 0});
    l->SetPivot({0, 0});
    l->SetAnchoredPosition({10, 20});
    l->SetSizeDelta({200, 40});
    label->AddComponent<Text>()->SetFontSize(30);
  }});
  w->scenes().LoadSceneNow(0);
  struct Case {
    int width, height;
    float ratio, scale;
  };
  // 720x1280 appears with pixel ratios 1 and 2 to show that the ratio leaves the scale alone. At
  // 1170x2532 the width limits, 1170 / 720 = 1.625; at 2560x1440 the height does, 1440 / 1280 =
  // 1.125.
  const Case cases[] = {{720, 1280, 1, 1},       {720, 1280, 2, 1},      {360, 640, 1, 0.5f},
                        {1080, 1920, 3, 1.5f},   {1440, 3200, 3, 2},     {1170, 2532, 3, 1.625f},
                        {1280, 720, 1, 0.5625f}, {2560, 1440, 2, 1.125f}};
  for (const Case& c : cases) {
    w->SetScreenSize(c.width, c.height, c.ratio);
    const float sw = static_cast<float>(c.width), sh = static_cast<float>(c.height), k = c.scale;
    const std::string where =
        std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.ratio);
    EXPECT_FLOAT_EQ(ScaleFactorOf(*button), k) << where;
    EXPECT_FLOAT_EQ(ScaleFactorOf(*label), k) << where << ": a nested canvas takes the outer scale";
    Rect b = ScreenRectOf(*button);
    // Gaps scale along with sizes. At 1080x1920 the right edge is 1080 - 22.5 = 1057.5, and the
    // button measures 165 by 135.
    EXPECT_FLOAT_EQ(b.max.x, sw - 15 * k) << where;
    EXPECT_FLOAT_EQ(b.max.y, sh - 15 * k) << where;
    EXPECT_FLOAT_EQ(b.size().x, 110 * k) << where;
    EXPECT_FLOAT_EQ(b.size().y, 90 * k) << where;
    // The component's own accessor must agree exactly with the free function, so callers may use
    // either.
    EXPECT_EQ(button->GetComponent<UIRect>()->screenRect(), b);
    Rect l = ScreenRectOf(*label);
    EXPECT_FLOAT_EQ(l.min.x, 10 * k) << where;
    EXPECT_FLOAT_EQ(l.min.y, 20 * k) << where;
    // The offset of 10 plus the width of 200, both scaled.
    EXPECT_FLOAT_EQ(l.max.x, 210 * k) << where;
    EXPECT_FLOAT_EQ(label->GetComponent<Text>()->screenFontSize(), 30 * k) << where;
  }
}

}  // namespace
}  // namespace engine
