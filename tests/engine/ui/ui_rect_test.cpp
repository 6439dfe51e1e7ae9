// Where UI rectangles land on the screen.
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

TEST(UIRect, AnchorsPivotPositionAndSizePlaceTheRectInItsParent) {
  struct Case {
    const char* what;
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
    i->SetAnchorMin({0, 0});
    i->SetAnchorMax({1, 1});
    i->SetSizeDelta({-20, -20});
  }});
  w->scenes().LoadSceneNow(0);
  EXPECT_EQ(ScreenRectOf(*panel->parent()), (Rect{{0, 0}, {720, 1280}}));
  EXPECT_EQ(ScreenRectOf(*panel), (Rect{{100, 100}, {300, 200}}));
  EXPECT_EQ(ScreenRectOf(*plain), (Rect{{100, 100}, {300, 200}}));
  EXPECT_EQ(ScreenRectOf(*inner), (Rect{{110, 110}, {290, 190}}));
  w->SetScreenSize(1280, 720);
  EXPECT_EQ(ScreenRectOf(*panel->parent()), (Rect{{0, 0}, {1280, 720}}));
}

}  // namespace
}  // namespace engine
