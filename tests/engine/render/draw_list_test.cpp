// The frame's draw list: the camera's matrices, what each kind of renderer adds, and the UI in the
// order the pointer meets it.
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_rect.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Builds small scenes, calls BuildDrawList and compares the resulting items with the state of the
// components they came from. The camera test comes first and checks that the matrices used for
// drawing agree with the rays used for picking. The UI tests do the same for drawing order and
// pointer hits. One DrawList is often filled several times, so a test also relies on each build
// discarding the previous items.
void ExpectNear(Vec3 a, Vec3 b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(CameraMatrices, UnprojectingCornersAndCentreGivesTheScreenPointRay) {
  Camera* camera = nullptr;
  TestWorld w({[&](Scene& s) {
    Object* o = s.CreateRoot("camera");
    o->transform().SetPosition({3, 28, -44});
    o->transform().SetRotation(QuatFromEulerDegrees({60, 15, 0}));
    camera = o->AddComponent<Camera>();
    camera->SetFieldOfView(50);
  }});
  w->scenes().LoadSceneNow(0);
  const std::pair<int, int> screens[] = {{720, 1280}, {1280, 720}, {360, 640}, {1440, 3200}, {1000, 1000}};
  for (auto [width, height] : screens) {
    w->SetScreenSize(width, height);
    // Taken after SetScreenSize, because the projection depends on the aspect ratio; an inverse
    // kept from the previous size would not match the rays.
    Mat4 inverse = glm::inverse(camera->ProjectionMatrix() * camera->ViewMatrix());
    float fw = static_cast<float>(width), fh = static_cast<float>(height);
    for (Vec2 pixel : {Vec2(0, 0), Vec2(fw, 0), Vec2(0, fh), Vec2(fw, fh), Vec2(fw / 2, fh / 2)}) {
      std::string where = std::to_string(width) + "x" + std::to_string(height) + " at " +
                          std::to_string(pixel.x) + "," + std::to_string(pixel.y);
      // Maps pixels to the range -1 to 1 without flipping y, so pixel (0, 0) is the bottom-left
      // corner. At 720x1280, pixel (720, 0) becomes (1, -1) and the centre (360, 640) becomes (0,
      // 0).
      Vec2 ndc = pixel / Vec2(fw, fh) * 2.0f - 1.0f;
      // Depth -1 stands for the near plane and 1 for the far plane, so this holds only for a
      // projection with a -1 to 1 depth range.
      Vec4 nearH = inverse * Vec4(ndc, -1.0f, 1.0f);
      Vec4 farH = inverse * Vec4(ndc, 1.0f, 1.0f);
      // The inverse of a perspective matrix gives homogeneous points, which are positions only
      // after division by w.
      Vec3 nearP = Vec3(nearH) / nearH.w, farP = Vec3(farH) / farH.w;
      Ray ray = camera->ScreenPointToRay(pixel);
      // The ray starts on the near plane, not at the camera's position, so its origin differs from
      // pixel to pixel.
      ExpectNear(nearP, ray.origin, 1e-3f, where + ": the near plane point");
      ExpectNear(glm::normalize(farP - nearP), ray.direction, 1e-4f, where + ": the direction");
      // And forwards: a point on the ray lands on the same pixel.
      Vec4 clip =
          camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(ray.origin + ray.direction * 30.0f, 1);
      // Undoes the mapping above: divide by w, then bring -1 to 1 back to 0 to the screen size.
      Vec2 back = (Vec2(clip) / clip.w + 1.0f) * 0.5f * Vec2(fw, fh);
      EXPECT_NEAR(back.x, pixel.x, 0.05f) << where;
      EXPECT_NEAR(back.y, pixel.y, 0.05f) << where;
    }
  }
}

TEST(DrawList, MeshesLinesAndEffectsOfShownRenderersOnly) {
  MeshRenderer *pole = nullptr, *hidden = nullptr, *off = nullptr;
  LineRenderer* wire = nullptr;
  ParticleSystem* sparkle = nullptr;
  Object* child = nullptr;
  TestWorld w({[&](Scene& s) {
    Object* root = s.CreateRoot("pole");
    root->transform().SetPosition({2, 0, 5});
    root->transform().SetRotation(QuatFromEulerDegrees({0, 90, 0}));
    child = root->CreateChild("body");
    child->transform().SetLocalPosition({0, 1, 0});
    child->transform().SetLocalScale({1, 2, 1});
    pole = child->AddComponent<MeshRenderer>();
    pole->SetMesh("pole_yellow");
    pole->SetColor({1.0f, 0.8f, 0.1f, 1.0f});
    Object* h = s.CreateRoot("hidden");
    hidden = h->AddComponent<MeshRenderer>();
    hidden->SetMesh("cube");
    h->SetActive(false);
    off = s.CreateRoot("off")->AddComponent<MeshRenderer>();
    off->SetMesh("cube");
    off->SetEnabled(false);
    // This renderer is active and enabled but has no mesh name, the third reason for drawing
    // nothing.
    s.CreateRoot("nameless")->AddComponent<MeshRenderer>();
    wire = s.CreateRoot("wire")->AddComponent<LineRenderer>();
    wire->SetPositions({{0, 2, 0}, {3, 2, 0}, {3, 2, 4}});
    wire->SetStartWidth(0.1f);
    wire->SetEndWidth(0.3f);
    sparkle = s.CreateRoot("sparkle")->AddComponent<ParticleSystem>();
  }});
  w->scenes().LoadSceneNow(0);
  // Lets the particle effect run for a few frames, so that its time is compared at a value other
  // than zero.
  w.Steps(3);
  DrawList list;
  BuildDrawList(w.world(), list);
  EXPECT_FALSE(list.hasCamera);
  ASSERT_EQ(list.meshes.size(), 1u) << "inactive, disabled and mesh-less renderers draw nothing";
  EXPECT_EQ(list.meshes[0].mesh, MeshIdOf("pole_yellow"));
  EXPECT_EQ(pole->meshId(), MeshIdOf("pole_yellow"));
  EXPECT_FALSE(list.meshes[0].blended);
  // The matrix must include the parent: its position (2, 0, 5) and the child's offset (0, 1, 0)
  // put the last column at (2, 1, 5), as a turn about y leaves that offset alone.
  const Mat4 expected = child->transform().localToWorld();
  for (int c = 0; c < 4; ++c)
    ExpectNear(Vec3(list.meshes[0].world[c]), Vec3(expected[c]), 1e-5f, "world matrix");

  // A blocked pole: half transparent, and still yellow.
  pole->SetColorProperty(Renderer::kBaseColor, {1, 1, 1, 0.5f});
  BuildDrawList(w.world(), list);
  ASSERT_EQ(list.meshes.size(), 1u);
  // The property multiplies the renderer's own colour component by component: (1, 0.8, 0.1, 1)
  // times (1, 1, 1, 0.5). The alpha of 0.5 is what turns the item into a blended one.
  EXPECT_EQ(list.meshes[0].color, Vec4(1.0f, 0.8f, 0.1f, 0.5f));
  EXPECT_TRUE(list.meshes[0].blended);

  ASSERT_EQ(list.lines.size(), 2u) << "one item per straight piece";
  EXPECT_EQ(list.lines[1].from, Vec3(3, 2, 0));
  EXPECT_EQ(list.lines[1].to, Vec3(3, 2, 4));
  // Width runs by point index, not by length. The middle of three points gets (0.1 + 0.3) / 2 =
  // 0.2, although the pieces are 3 and 4 units long; by length it would be about 0.186.
  EXPECT_FLOAT_EQ(list.lines[0].toWidth, 0.2f);
  EXPECT_FLOAT_EQ(list.lines[1].toWidth, 0.3f);
  ASSERT_EQ(list.particles.size(), 1u);
  EXPECT_NEAR(list.particles[0].time, sparkle->time(), 1e-6);
  sparkle->Stop();
  wire->SetEnabled(false);
  // The same list is filled again, so items left from the earlier build would show up in the
  // checks below.
  BuildDrawList(w.world(), list);
  EXPECT_TRUE(list.particles.empty());
  EXPECT_TRUE(list.lines.empty()) << "and the list is rebuilt from scratch";
}

TEST(DrawList, AnimatedStatesMoveWhatTheyCarry) {
  Animator* branches = nullptr;
  Object* crown = nullptr;
  TestWorld w({[&](Scene& s) {
                Object* b = s.CreateRoot("branches");
                // The Animator sits on the parent and the mesh on a child, so the state's movement
                // has to reach the objects below it.
                branches = b->AddComponent<Animator>();
                crown = b->CreateChild("crown");
                crown->transform().SetLocalPosition({0, 2, 0});
                crown->AddComponent<MeshRenderer>()->SetMesh("crown_round");
              }},
              nullptr, 0.25);
  w->scenes().LoadSceneNow(0);
  DrawList list;
  BuildDrawList(w.world(), list);
  ASSERT_EQ(list.meshes.size(), 1u);
  EXPECT_EQ(Vec3(list.meshes[0].world[3]), Vec3(0, 2, 0));
  branches->Play("TreeFall");
  // Four steps of 0.25 s bring the state to one second.
  w.Steps(4);
  BuildDrawList(w.world(), list);
  ASSERT_EQ(list.meshes.size(), 1u);
  Vec3 fallen(list.meshes[0].world[3]);
  EXPECT_LT(fallen.y, 0.5f) << "the crown lies on the ground after its fall";
  // The pose goes into the draw list's matrix and not into the transform, so code that reads the
  // crown's position still sees (0, 2, 0).
  EXPECT_EQ(crown->transform().position(), Vec3(0, 2, 0)) << "drawing moves nothing in the scene";
}

// Overlapping panels in two canvases, buttons and texts: wherever the pointer goes, the element the
// ray test picks is the last drawn there.
TEST(DrawList, TheLastUiItemUnderAPointIsTheElementThatTakesThePress) {
  std::vector<Graphic*> graphics;
  TestWorld w({[&](Scene& s) {
                 int n = 0;
                 auto add = [&](Object* parent, Vec2 anchorMin, Vec2 anchorMax, bool text) {
                   Object* o = parent->CreateChild("e" + std::to_string(n));
                   auto* r = o->AddComponent<UIRect>();
                   r->SetAnchorMin(anchorMin);
                   r->SetAnchorMax(anchorMax);
                   // With no extra size a rectangle is exactly the span between its anchors, as
                   // fractions of its parent. On a 720-wide canvas the panel covers x from 72 to
                   // 576, and its text child from 72 + 0.2·504 = 172.8 to 374.4.
                   r->SetSizeDelta({0, 0});
                   Graphic* g = nullptr;
                   if (text) {
                     auto* t = o->AddComponent<Text>();
                     t->SetText("label");
                     g = t;
                   } else {
                     g = o->AddComponent<Image>();
                   }
                   // The red channel differs for each element (0, 1/16, 2/16 and so on), so the
                   // colour serves as an identity when a drawn item is compared with the graphic
                   // that was hit.
                   g->SetColor({static_cast<float>(n) / 16.0f, 0.5f, 0.5f, 1.0f});
                   ++n;
                   graphics.push_back(g);
                   return o;
                 };
                 Object* top = s.CreateRoot("top");
                 // Created first but given the higher sorting order, so it can end up on top only
                 // through that order and not through creation order.
                 top->AddComponent<Canvas>()->SetSortingOrder(3);
                 add(top, {0.6f, 0.6f}, {0.9f, 0.9f}, false);
                 Object* back = s.CreateRoot("back");
                 back->AddComponent<Canvas>();
                 Object* panel = add(back, {0.1f, 0.1f}, {0.8f, 0.8f}, false);
                 add(panel, {0.2f, 0.2f}, {0.6f, 0.6f}, true);
                 add(panel, {0.5f, 0.0f}, {1.0f, 0.5f}, false);
                 add(back, {0.0f, 0.0f}, {0.3f, 0.3f}, false);
               },
               [&](Scene& s) {
                 Object* later = s.CreateRoot("later");
                 // This canvas keeps the default sorting order, as does "back" in the other scene.
                 // Drawing and the ray test have to settle that tie the same way.
                 later->AddComponent<Canvas>();
                 Object* o = later->CreateChild("bar");
                 auto* r = o->AddComponent<UIRect>();
                 r->SetAnchorMin({0.0f, 0.45f});
                 r->SetAnchorMax({1.0f, 0.55f});
                 r->SetSizeDelta({0, 0});
                 graphics.push_back(o->AddComponent<Image>());
                 graphics.back()->SetColor({1, 0, 1, 1});
               }});
  w->scenes().LoadSceneNow(0);
  // The first scene must stay loaded, since the count below expects the graphics of both.
  w->scenes().LoadSceneNow(1);
  DrawList list;
  BuildDrawList(w.world(), list);
  ASSERT_EQ(list.ui.size(), graphics.size());
  // Samples a grid of 18 by 32 points, which crosses overlaps, single elements and empty screen.
  for (int x = 10; x < 720; x += 40)
    for (int y = 10; y < 1280; y += 40) {
      Vec2 p(static_cast<float>(x), static_cast<float>(y));
      Graphic* hit = RaycastUi(w.world(), p);
      const UiItem* drawn = nullptr;
      for (const UiItem& item : list.ui) {
        // There is no break on purpose: a later item is drawn over an earlier one, so the last
        // match is the one seen at this point.
        if (item.rect.Contains(p)) drawn = &item;
      }
      // Both must find something or both nothing. Stopping here on a mismatch also keeps the
      // colour check from using a null item.
      ASSERT_EQ(hit == nullptr, drawn == nullptr) << x << "," << y;
      if (hit) {
        EXPECT_EQ(drawn->color, hit->color()) << x << "," << y;
      }
    }
}

TEST(DrawList, UiOutsideEveryCanvasStandsInTheWorldAndScaledHoldersGrowAboutTheirPivot) {
  Object* holder = nullptr;
  TestWorld w({[&](Scene& s) {
    Object* pole = s.CreateRoot("pole");
    pole->transform().SetPosition({4, 0, 1});
    Object* bar = pole->CreateChild("bar");
    bar->transform().SetLocalPosition({0, 2.5f, 0});
    // There is no Canvas above this object, so its item belongs in billboards, and its width of 90
    // becomes 0.9 in world units.
    bar->AddComponent<UIRect>()->SetSizeDelta({90, 12});
    bar->AddComponent<Image>()->SetFillAmount(0.4f);
    Object* ui = s.CreateRoot("ui");
    ui->AddComponent<Canvas>();
    holder = ui->CreateChild("holder");
    auto* r = holder->AddComponent<UIRect>();
    r->SetAnchoredPosition({100, 200});
    r->SetSizeDelta({100, 50});
    r->SetPivot({0.0f, 0.0f});
    auto* label = holder->CreateChild("label")->AddComponent<Text>();
    label->SetText("BLUE");
    label->SetFontSize(20);
  }});
  w->scenes().LoadSceneNow(0);
  // Scaled after loading, so the list has to take the scale from the transform when it is built.
  holder->transform().SetLocalScale({1.2f, 1.2f, 1.0f});
  DrawList list;
  BuildDrawList(w.world(), list);
  ASSERT_EQ(list.billboards.size(), 1u);
  const UiItem& bar = list.billboards[0];
  // The bar is anchored at its world position: the pole's (4, 0, 1) plus the local offset (0, 2.5,
  // 0).
  EXPECT_EQ(bar.anchor, Vec3(4, 2.5f, 1));
  EXPECT_NEAR(bar.rect.size().x, 0.9f, 1e-5f) << "UI pixels are hundredths of a world unit";
  EXPECT_FLOAT_EQ(bar.fill, 0.4f);
  ASSERT_EQ(list.ui.size(), 1u);
  const UiItem& label = list.ui[0];
  EXPECT_EQ(list.TextOf(label), "BLUE");
  // The holder's scale reaches the font size as well: 20 · 1.2 = 24.
  EXPECT_FLOAT_EQ(label.fontSize, 24.0f);
  // The holder's pivot (its bottom-left corner) stays put; its rectangle grows by a fifth.
  Vec2 pivot(360 + 100, 640 + 200);
  // The anchored position counts from the centre of the 720x1280 screen, so the pivot is at (460,
  // 840). With the pivot at (0, 0) that is the rectangle's minimum corner, which scaling must not
  // move.
  EXPECT_NEAR(label.rect.min.x, pivot.x, 1e-3f);
  EXPECT_NEAR(label.rect.min.y, pivot.y, 1e-3f);
  // The label is given no rectangle of its own here and is expected to fill the holder's 100 by
  // 50, scaled by 1.2 to 120 by 60.
  EXPECT_NEAR(label.rect.size().x, 120.0f, 1e-3f);
  EXPECT_NEAR(label.rect.size().y, 60.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
