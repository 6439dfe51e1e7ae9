// The GL renderer in an offscreen context: what it draws lands where the camera projects it, in the
// colours asked for, with few draw calls. Colours are compared in small regions with a tolerance.
#include "app/render/gl_renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/snapshot/offscreen_gl.h"
#include "engine/render/draw_list.h"

namespace render {
namespace {

using engine::Mat4;
using engine::MeshIdOf;
using engine::Vec3;
using engine::Vec4;

// The context, the viewport, the projection's aspect and the row arithmetic on the pixels read
// back all use this one size.
constexpr int kWidth = 320, kHeight = 480;

class GlRendererTest : public ::testing::Test {
 protected:
  // Without a GL context the test is skipped, not failed, and its body does not run. Once there is
  // a context, a renderer that fails to start is a real failure.
  void SetUp() override {
    std::string error;
    if (!context_->Create(kWidth, kHeight, &error)) GTEST_SKIP() << "no GL ES 3 context here: " << error;
    ASSERT_TRUE(renderer_.Init({WF_CONTENT_DIR, &snapshot::OffscreenGl::Proc}, &error)) << error;
    // Looking straight down from 10 units above the origin: +X to the right, +Z up the screen.
    list_.hasCamera = true;
    Vec3 eye(0, 10, 0);
    // The up vector is Z because the view direction is -Y, and an up vector along the view
    // direction would give lookAt no right axis.
    list_.view = glm::lookAt(eye, Vec3(0), Vec3(0, 0, 1));
    list_.projection = glm::perspective(glm::radians(60.0f), float(kWidth) / kHeight, 0.3f, 100.0f);
    list_.cameraPosition = eye;
    // Must agree with the view matrix: forward (0, -1, 0) cross up (0, 0, 1) is (-1, 0, 0), so
    // world -X points to the right of the screen.
    list_.cameraRight = Vec3(-1, 0, 0);
    list_.cameraUp = Vec3(0, 0, 1);
    list_.viewportWidth = kWidth;
    list_.viewportHeight = kHeight;
  }

  // Where a world point lands, in pixels from the top-left (the order ReadPixels gives).
  std::pair<int, int> PixelOf(Vec3 p) const {
    // Dividing by w gives -1 to 1 across the view, which is scaled to pixels; y is then flipped
    // because it grows upwards while the rows count down. The origin projects to the centre, 160
    // across and 240 up, and so gives {160, 239}. The point must be in front of the camera.
    Vec4 clip = list_.projection * list_.view * Vec4(p, 1.0f);
    float x = (clip.x / clip.w + 1.0f) * 0.5f * kWidth;
    float y = (clip.y / clip.w + 1.0f) * 0.5f * kHeight;
    return {static_cast<int>(x), kHeight - 1 - static_cast<int>(y)};
  }

  // Means are on the 0 to 255 scale, over a square of 2 * half + 1 pixels a side: 25 pixels by
  // default, a single one when half is 0. The square must lie inside the image, as the index is
  // not checked.
  Vec4 Average(const std::vector<unsigned char>& rgba, int cx, int cy, int half = 2) const {
    Vec4 sum(0.0f);
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
      for (int x = cx - half; x <= cx + half; ++x) {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        sum += Vec4(p[0], p[1], p[2], p[3]);
        ++n;
      }
    return sum / static_cast<float>(n);
  }

  std::vector<unsigned char> Draw() {
    renderer_.Draw(list_, kWidth, kHeight);
    std::vector<unsigned char> rgba;
    EXPECT_TRUE(renderer_.ReadPixels(kWidth, kHeight, rgba));
    return rgba;
  }

  static engine::MeshItem Mesh(const char* name, Vec3 at, Vec3 scale, Vec4 color) {
    engine::MeshItem item;
    item.mesh = MeshIdOf(name);
    // The scale is applied first and the move second, so the position is not scaled along with the
    // mesh.
    item.world = glm::scale(glm::translate(Mat4(1.0f), at), scale);
    item.color = color;
    // The blended flag has to follow alpha, so it is derived here and not left to each test.
    item.blended = color.w < 0.999f;
    return item;
  }

  // Declared before the renderer because members are destroyed in reverse: the renderer goes
  // first, while its context still exists.
  std::unique_ptr<snapshot::OffscreenGl> context_ = std::make_unique<snapshot::OffscreenGl>();
  GlRenderer renderer_;
  engine::DrawList list_;
};

TEST_F(GlRendererTest, MeshesWiresAndUiLandWhereTheyAreProjectedInTheirColours) {
  list_.meshes.push_back(Mesh("plane", Vec3(0), Vec3(20, 1, 20), Vec4(0.2f, 0.8f, 0.2f, 1)));
  list_.meshes.push_back(Mesh("cube", Vec3(-2, 0.5f, 2), Vec3(1.5f), Vec4(0.9f, 0.1f, 0.1f, 1)));
  // A blocked yellow pole: half transparent and still yellow.
  list_.meshes.push_back(Mesh("cube", Vec3(2, 0.5f, 2), Vec3(1.5f), Vec4(1.0f, 0.85f, 0.1f, 0.5f)));
  list_.lines.push_back({Vec3(-3, 1, -2), Vec3(3, 1, -2), 0.3f, 0.3f, Vec4(0.05f, 0.05f, 0.05f, 1)});
  engine::UiItem panel;
  // UI rectangles count y from the bottom of the screen. This one covers rows 420 to 469 of the
  // image, which is where the checks below look.
  panel.rect = {{10, 10}, {110, 60}};
  panel.color = Vec4(0.1f, 0.2f, 0.9f, 1);
  list_.ui.push_back(panel);
  engine::UiItem label;
  label.kind = engine::UiKind::kText;
  label.rect = panel.rect;
  label.color = Vec4(1, 1, 1, 1);
  label.fontSize = 30;
  // Text items point into the list's shared string by offset and length; 0 and 4 take in all of
  // "WIRE".
  label.textOffset = 0;
  label.textLength = 4;
  list_.text = "WIRE";
  list_.ui.push_back(label);
  std::vector<unsigned char> rgba = Draw();

  auto [gx, gy] = PixelOf(Vec3(0, 0, 4));
  Vec4 ground = Average(rgba, gx, gy);
  EXPECT_GT(ground.y, ground.x + 60) << "green ground";
  // The height sampled is the cube's centre plus half its scale, 0.5 + 1.5 / 2 = 1.25, so that the
  // projected point is on the face turned to the camera.
  auto [rx, ry] = PixelOf(Vec3(-2, 1.25f, 2));
  Vec4 red = Average(rgba, rx, ry);
  EXPECT_GT(red.x, 120);
  EXPECT_LT(red.y, 60);
  auto [yx, yy] = PixelOf(Vec3(2, 1.25f, 2));
  Vec4 blocked = Average(rgba, yx, yy);
  // An even mix of the pole's and the ground's list colours is 0.6, 0.825, 0.15 before lighting:
  // red and green well ahead of blue. The checks compare channels with each other, so they leave
  // room for shading.
  EXPECT_GT(blocked.x, blocked.z + 60) << "the blocked pole stays yellow";
  EXPECT_GT(blocked.y, blocked.z + 40);
  EXPECT_LT(blocked.x, red.x + 120) << "and the ground shows through it";
  EXPECT_GT(blocked.y, ground.y * 0.5f);
  auto [wx, wy] = PixelOf(Vec3(0, 1, -2));
  // One pixel only, so no ground is averaged in. The wire's own colour sums to about 38 over the
  // three channels, far below the limit of 150.
  Vec4 wire = Average(rgba, wx, wy, 0);
  EXPECT_LT(wire.x + wire.y + wire.z, 150) << "the wire is drawn across the ground";

  // The UI is unlit: the panel keeps its exact colour beside its text; the text is white.
  Vec4 corner = Average(rgba, 14, kHeight - 1 - 14, 1);
  EXPECT_NEAR(corner.x, 0.1f * 255, 3);
  EXPECT_NEAR(corner.y, 0.2f * 255, 3);
  EXPECT_NEAR(corner.z, 0.9f * 255, 3);
  // The text box is 100 by 50 pixels. Over 60 white ones show that glyphs were drawn; fewer than
  // 2500 show that they are not solid blocks.
  int white = 0;
  for (int y = kHeight - 60; y < kHeight - 10; ++y)
    for (int x = 10; x < 110; ++x) {
      const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++white;
    }
  EXPECT_GT(white, 60) << "the text's glyphs";
  EXPECT_LT(white, 100 * 50 / 2);
}

// The list holds 1 + 200 + 600 = 801 mesh items of nine different meshes, so 40 draw calls are
// enough only if items sharing a mesh are drawn together. The instance count must still be 801, so
// the saving cannot come from leaving items out.
TEST_F(GlRendererTest, AMapOfAHundredPolesAndThreeHundredTreesTakesFewDrawCalls) {
  const char* kinds[] = {"pole_yellow", "pole_blue", "pole_red"};
  const char* crowns[] = {"crown_round", "crown_tall", "crown_twin"};
  list_.meshes.push_back(Mesh("ground", Vec3(0), Vec3(60, 1, 60), Vec4(0.5f, 0.8f, 0.4f, 1)));
  for (int i = 0; i < 100; ++i) {
    Vec3 at(static_cast<float>(i % 10) - 5.0f, 0, static_cast<float>(i / 10) - 5.0f);
    // Every seventh pole is half transparent, and these fall on all three pole kinds, so each kind
    // is needed both opaque and blended.
    list_.meshes.push_back(Mesh(kinds[i % 3], at, Vec3(1), Vec4(1, 0.8f, 0.1f, i % 7 == 0 ? 0.5f : 1.0f)));
    list_.meshes.push_back(Mesh("circle", at, Vec3(1.5f), Vec4(0.2f, 0.9f, 0.3f, 0.7f)));
    list_.lines.push_back({at + Vec3(-0.4f, 2.1f, 0), at + Vec3(-1.4f, 2.1f, 0), 0.15f, 0.15f, Vec4(0.1f)});
    engine::UiItem bar;
    bar.anchor = at + Vec3(0, 2.8f, 0);
    bar.rect = {{-0.45f, -0.07f}, {0.45f, 0.07f}};
    list_.billboards.push_back(bar);
  }
  for (int i = 0; i < 300; ++i) {
    Vec3 at(static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20) - 8.0f);
    list_.meshes.push_back(Mesh("tree_trunk", at, Vec3(1), Vec4(0.5f, 0.3f, 0.2f, 1)));
    list_.meshes.push_back(Mesh(crowns[i % 3], at + Vec3(0, 2, 0), Vec3(1), Vec4(0.3f, 0.6f, 0.3f, 1)));
  }
  list_.particles.push_back({Vec3(0, 3, 0), 0.5f, 1});
  Draw();
  const FrameStats& stats = renderer_.lastFrame();
  EXPECT_LE(stats.drawCalls, 40);
  EXPECT_EQ(stats.meshInstances, static_cast<int>(list_.meshes.size()));
}

// A context that goes away and a new one in its place: the renderer makes everything it draws with again
// (programs, buffers, each mesh's vertices, the glyph atlas) and the same list gives the same pixels.
TEST_F(GlRendererTest, ANewContextDrawsTheSameFrame) {
  list_.meshes.push_back(Mesh("plane", Vec3(0), Vec3(20, 1, 20), Vec4(0.2f, 0.8f, 0.2f, 1)));
  list_.meshes.push_back(Mesh("pole_yellow", Vec3(-2, 0, 2), Vec3(1), Vec4(1, 0.8f, 0.1f, 1)));
  list_.meshes.push_back(Mesh("crown_round", Vec3(2, 0, 1), Vec3(1), Vec4(0.3f, 0.6f, 0.3f, 0.5f)));
  list_.lines.push_back({Vec3(-3, 1, -2), Vec3(3, 1, -2), 0.3f, 0.3f, Vec4(0.05f, 0.05f, 0.05f, 1)});
  list_.particles.push_back({Vec3(0, 1, 0), 0.3f, 7});
  engine::UiItem label;
  label.kind = engine::UiKind::kText;
  label.rect = {{10, 10}, {200, 60}};
  label.color = Vec4(1, 1, 1, 1);
  label.fontSize = 28;
  label.textOffset = 0;
  label.textLength = 5;
  list_.text = "Wires";
  list_.ui.push_back(label);
  // The reference image and draw count for both cases. The second case starts from the context and
  // objects that the first one rebuilt.
  const std::vector<unsigned char> before = Draw();
  const int drawCalls = renderer_.lastFrame().drawCalls;

  struct Case {
    const char* name;
    bool lost;  // the context vanished before the renderer could free anything
  };
  for (const Case& c : {Case{"freed, then a new context", false}, Case{"lost with its context", true}}) {
    if (c.lost)
      renderer_.ForgetDeviceObjects();
    else
      renderer_.DestroyDeviceObjects();
    EXPECT_FALSE(renderer_.ready()) << c.name;
    renderer_.Draw(list_, kWidth, kHeight);
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 0) << c.name << ": nothing is drawn without a context";

    // Reset on its own line so the old context is gone before the new one is made; assigning
    // directly would construct the new one first and have both alive at once.
    context_.reset();
    context_ = std::make_unique<snapshot::OffscreenGl>();
    std::string error;
    ASSERT_TRUE(context_->Create(kWidth, kHeight, &error)) << error;
    ASSERT_TRUE(renderer_.CreateDeviceObjects(&error)) << c.name << ": " << error;
    // Compared byte for byte with no tolerance, unlike the colour checks above, since the same
    // list is drawn both times.
    EXPECT_TRUE(Draw() == before) << c.name << ": the same pixels on the new context";
    EXPECT_EQ(renderer_.lastFrame().drawCalls, drawCalls) << c.name;
  }
}

}  // namespace
}  // namespace render
