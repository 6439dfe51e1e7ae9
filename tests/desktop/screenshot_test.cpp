// Pictures of the real game: the desktop program plays a script under a virtual display and writes a
// screenshot; the same script replayed in-process tells where the camera puts each thing and what colour
// the draw list gives it. Small regions are compared with a tolerance, never whole pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/sim/object_lookup.h"
#include "desktop_harness.h"
#include "engine/render/mesh_id.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "support/temp_folder.h"

namespace desktop_test {
namespace {

// Map 1: the yellow station at the origin, House1 at (-6, 0, 6) past the trees around (-3, 0, 3), House2
// at (5, 0, 8). The first order is laid in four drags and won.
const std::string kFirstOrderWon = R"(
seconds 1
tap UI/OrderPanel/BeginButton
seconds 3
drag at world 0 0.75 0 to world 0 0 2.8 frames 20
drag at world 0 1 2.8 to world -1.6 0 5.2 frames 20
drag at world -1.6 1 5.2 to world -4.2 0 6.0 frames 20
drag at world -4.2 1 6.0 to world -6 0 6 frames 20
frames 1
)";
// ... and the second one begun, so that no panel covers the powered house; the camera, which flew to
// the second order's first house, swiped back a little to show House1.
const std::string kSecondOrderBegun = kFirstOrderWon + R"(
tap UI/WinScreen/ContinueButton
seconds 1
tap UI/OrderPanel/BeginButton
seconds 3
drag 360 500 to 402 500 frames 14
seconds 1.5
)";

std::string Describe(Rgb c) {
  char text[48];
  std::snprintf(text, sizeof text, "(%d, %d, %d)", c.r, c.g, c.b);
  return text;
}

bool Near(Rgb drawn, engine::Vec4 wanted, int tolerance) {
  return std::abs(drawn.r - static_cast<int>(wanted.x * 255.0f)) <= tolerance &&
         std::abs(drawn.g - static_cast<int>(wanted.y * 255.0f)) <= tolerance &&
         std::abs(drawn.b - static_cast<int>(wanted.z * 255.0f)) <= tolerance;
}

constexpr float kHueTolerance = 0.06f;

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto missing = MissingDisplayTools(false)) GTEST_SKIP() << "no virtual display: " << *missing;
  }
  /// The desktop game's picture after the replay's last frame.
  Image Take(const std::string& script, Replay& replay) {
    std::string output;
    std::filesystem::path png = folder_.path() / "shot.png";
    int code = ScreenshotOfScript(script, replay.world().time().frameCount, folder_.path(), png, &output);
    EXPECT_EQ(code, 0) << output;
    auto image = LoadPng(png);
    EXPECT_TRUE(image) << "no screenshot: " << output;
    if (!image) return {};
    EXPECT_EQ(image->width, 720);
    EXPECT_EQ(image->height, 1280);
    return *image;
  }
  /// Pixels of the mesh's own hue around where the camera puts `point`.
  int MeshPixels(Replay& replay, const Image& shot, engine::Vec3 meshAt, engine::Vec3 point, int radius = 2) {
    const engine::MeshItem* mesh = replay.MeshAt(meshAt);
    EXPECT_NE(mesh, nullptr) << "nothing drawn at " << meshAt.x << " " << meshAt.y << " " << meshAt.z;
    if (!mesh) return 0;
    engine::Vec2 at = replay.Project(point);
    int n = CountAround(shot, at, radius, [&](Rgb c) { return SameHue(c, mesh->color, kHueTolerance); });
    if (n == 0)
      ADD_FAILURE() << "at " << at.x << " " << at.y << " the picture shows " << Describe(shot.At(at.x, at.y))
                    << ", the mesh is " << mesh->color.x << " " << mesh->color.y << " " << mesh->color.z;
    return n;
  }
  engine::testing::TempFolder folder_;
};

TEST_F(Screenshot, TheWireThePoleAndThePoweredHouseStandWhereTheCameraPutsThem) {
  Replay replay(kSecondOrderBegun);
  Image shot = Take(kSecondOrderBegun, replay);
  if (shot.width == 0) return;

  // Every wire shows its colour along its length (a tree in front may hide a piece of it).
  const engine::DrawList& list = replay.drawList();
  ASSERT_GE(list.lines.size(), 8u) << "two wires for each of the four poles";
  for (const engine::LineItem& wire : list.lines) {
    int shown = 0;
    for (float t : {0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f}) {
      engine::Vec2 at = replay.Project(wire.from + (wire.to - wire.from) * t);
      shown += CountAround(shot, at, 2, [&](Rgb c) { return Near(c, wire.color, 40); }) > 0 ? 1 : 0;
    }
    engine::Vec2 mid = replay.Project((wire.from + wire.to) * 0.5f);
    EXPECT_GE(shown, 2) << "no wire about " << mid.x << " " << mid.y << ": "
                        << Describe(shot.At(mid.x, mid.y));
  }
  // The first pole (its mesh stands on its foot), yellow, halfway up.
  EXPECT_GT(MeshPixels(replay, shot, {0.0f, 0.0f, 2.8f}, {0.0f, 1.0f, 2.8f}), 2);

  // House1 is powered: its home light is on and its bolt sign gone; House2 still waits with its sign.
  engine::Object* light = sim::FindObjectByPath(replay.world(), "Buildings/House1/HomeLight");
  engine::Object* sign = sim::FindObjectByPath(replay.world(), "Buildings/House2/BoltSign");
  ASSERT_TRUE(light && sign);
  ASSERT_TRUE(light->activeInHierarchy());
  engine::Vec3 lightAt = light->transform().position();
  EXPECT_GT(MeshPixels(replay, shot, lightAt, lightAt), 2) << "the home light";
  engine::Vec3 house = replay.PositionOf("Buildings/House1");
  EXPECT_GT(MeshPixels(replay, shot, house, house + engine::Vec3(0.0f, 1.1f, 0.0f), 6), 2)
      << "the house's roof";
  engine::Vec3 signAt = sign->transform().position();
  EXPECT_GT(MeshPixels(replay, shot, signAt, signAt), 2) << "the bolt sign of the house still unpowered";
  EXPECT_EQ(replay.MeshAt(replay.PositionOf("Buildings/House1/BoltSign")), nullptr);
}

}  // namespace
}  // namespace desktop_test

namespace desktop_test {
namespace {

// A pole dragged out of a first one onto the rock at (-5, 0, -2) may not stand there; the finger is still
// down when the picture is taken.
const std::string kBlockedPole = R"(
seconds 1
tap UI/OrderPanel/BeginButton
seconds 3
drag at world 0 0.75 0 to world -2.6 0 -1.0 frames 20
seconds 1
press at world -2.6 1 -1.0
frames 1
move at world -3.4 0 -1.3
frames 1
move at world -4.2 0 -1.7
frames 1
move at world -5 0 -2
frames 8
)";

TEST_F(Screenshot, ABlockedPoleIsHalfTransparentAndKeepsItsColour) {
  Replay replay(kBlockedPole);
  Image shot = Take(kBlockedPole, replay);
  if (shot.width == 0) return;
  const engine::MeshItem* body = nullptr;
  for (const engine::MeshItem& m : replay.drawList().meshes)
    if (m.blended && m.color.x > 0.9f && m.color.y > 0.7f && m.color.z < 0.3f) body = &m;
  ASSERT_NE(body, nullptr) << "no half-transparent yellow pole in the draw list";
  EXPECT_NEAR(body->color.w, 0.5f, 0.01f);

  // The pole is a few pixels wide: its pixel is the yellowest of the row through its middle; the
  // rock and ground beside it are what shows through.
  engine::Vec2 at = replay.Project(engine::Vec3(body->world[3]) + engine::Vec3(0.0f, 1.0f, 0.0f));
  auto yellowness = [](Rgb c) { return c.r - c.b; };
  Rgb pole = shot.At(at.x, at.y);
  int poleX = static_cast<int>(at.x);
  for (int dx = -4; dx <= 4; ++dx) {
    Rgb c = shot.At(at.x + dx, at.y);
    if (yellowness(c) > yellowness(pole)) {
      pole = c;
      poleX = static_cast<int>(at.x) + dx;
    }
  }
  Rgb beside = shot.At(poleX + 10, at.y);
  auto channel = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  Rgb behind{channel(2 * pole.r - beside.r), channel(2 * pole.g - beside.g), channel(2 * pole.b - beside.b)};
  SCOPED_TRACE("pole " + Describe(pole) + ", beside it " + Describe(beside) + ", pole alone " +
               Describe(behind));
  EXPECT_GT(yellowness(pole), yellowness(beside) + 15) << "the pole is drawn";
  EXPECT_FALSE(SameHue(pole, body->color, kHueTolerance)) << "what is behind shows through the pole";
  EXPECT_TRUE(SameHue(behind, body->color, 2.0f * kHueTolerance))
      << "what is laid over the background is yellow";
}

// The order panel shows the whole map from high up, with the sky above the haze: beside the panel,
// from the top of the picture down to the land, the colour changes smoothly (the sky used to stop at a
// hard edge where the haze ended).
TEST_F(Screenshot, TheSkyMeetsTheHazeWithoutAnEdge) {
  const std::string script = "seconds 1\n";
  Replay replay(script);
  Image shot = Take(script, replay);
  if (shot.width == 0) return;
  auto land = [](Rgb c) { return c.g > c.b + 10; };
  int rows = 0;
  int worst = 0;
  for (int y = shot.height - 2; y >= 0 && !land(shot.At(20, y)); --y, ++rows) {
    const Rgb a = shot.At(20, y + 1), b = shot.At(20, y);
    worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }
  EXPECT_GT(rows, 50) << "the sky and the haze are in view";
  EXPECT_LE(worst, 4) << "the largest step between two rows of the sky, in colour levels";
}

/// Pixels of a text's colour inside its rectangle: glyphs, not an empty or a filled box.
int TextPixels(const Image& shot, const engine::UiItem& item) {
  int n = 0;
  for (int y = static_cast<int>(item.rect.min.y); y < static_cast<int>(item.rect.max.y); ++y)
    for (int x = static_cast<int>(item.rect.min.x); x < static_cast<int>(item.rect.max.x); ++x)
      if (shot.Contains(x, y) && Near(shot.At(x, y), item.color, 40)) ++n;
  return n;
}

/// The screen UI items whose text is one of the texts under the object at `path`.
std::vector<engine::UiItem> TextsUnder(Replay& replay, const std::string& path) {
  std::vector<engine::UiItem> out;
  engine::Object* root = sim::FindObjectByPath(replay.world(), path);
  EXPECT_NE(root, nullptr) << path;
  if (!root) return out;
  std::vector<engine::Text*> texts;
  root->GetComponentsInChildren<engine::Text>(texts, false);
  for (const engine::UiItem& item : replay.drawList().ui) {
    if (item.kind != engine::UiKind::kText || item.textLength == 0) continue;
    for (engine::Text* t : texts)
      if (t->text() == replay.drawList().TextOf(item)) out.push_back(item);
  }
  return out;
}

void ExpectTextsDrawn(Replay& replay, const Image& shot, const std::string& path, std::size_t atLeast) {
  std::vector<engine::UiItem> items = TextsUnder(replay, path);
  EXPECT_GE(items.size(), atLeast) << "texts of " << path << " in the draw list";
  for (const engine::UiItem& item : items) {
    int n = TextPixels(shot, item);
    int area = static_cast<int>(item.rect.size().x * item.rect.size().y);
    EXPECT_GT(n, 20) << "'" << replay.drawList().TextOf(item) << "' is not drawn";
    EXPECT_LT(n, area * 3 / 4) << "'" << replay.drawList().TextOf(item) << "' is a filled box";
  }
}

// Map 1 opens with its first lesson once the order is begun: the caption and the pointing hand.
const std::string kFirstLesson = R"(
seconds 1
tap UI/OrderPanel/BeginButton
seconds 3
)";

TEST_F(Screenshot, MapOnesTutorialShowsItsHandAndCaption) {
  Replay replay(kFirstLesson);
  Image shot = Take(kFirstLesson, replay);
  if (shot.width == 0) return;
  engine::Object* hand = sim::FindObjectByPath(replay.world(), "Tutorial/Hand");
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(hand->activeInHierarchy()) << "the hand is shown";
  // The hand is one mesh of several colours, its tint that of its cuff: about where the draw list puts
  // it (the mesh reaches up from its fingertip), the cuff's blue shows; nothing else near there is blue.
  // Its gesture moves it away from its anchor, so it is found by its mesh.
  const engine::MeshItem* mesh = nullptr;
  for (const engine::MeshItem& m : replay.drawList().meshes)
    if (m.mesh == engine::MeshIdOf("hand")) mesh = &m;
  ASSERT_NE(mesh, nullptr) << "the hand draws nothing";
  engine::Vec2 at = replay.Project(engine::Vec3(mesh->world[3]));
  ASSERT_TRUE(shot.Contains(at.x, at.y)) << "the hand is off the screen at " << at.x << " " << at.y;
  // The finger lands where the player swipes: in the middle of the screen, clear of the caption.
  EXPECT_GT(at.y, shot.height * 0.25f) << "the hand points at the top of the screen";
  EXPECT_LT(at.y, shot.height * 0.75f) << "the hand points at the bottom of the screen";
  int cuff = CountAround(shot, at, 90, [&](Rgb c) { return SameHue(c, mesh->color, kHueTolerance); });
  EXPECT_GT(cuff, 20) << "no hand about " << at.x << " " << at.y;
  ExpectTextsDrawn(replay, shot, "UI/Caption", 1);
}

TEST_F(Screenshot, TheWinPanelsTextsAreDrawn) {
  Replay replay(kFirstOrderWon);
  Image shot = Take(kFirstOrderWon, replay);
  if (shot.width == 0) return;
  ExpectTextsDrawn(replay, shot, "UI/WinScreen", 2);
  ExpectTextsDrawn(replay, shot, "UI/Summary", 3);
}

// The window's GL context replaced by a new one in the middle of a run: the renderer frees what it drew
// with, makes it all again on the new context and draws the very same picture as a run that kept its
// context.
TEST_F(Screenshot, ANewGlContextDrawsTheSamePicture) {
  Replay replay(kFirstOrderWon);
  const long frame = replay.world().time().frameCount;
  std::string kept, replaced;
  const std::filesystem::path keptPng = folder_.path() / "kept.png", newPng = folder_.path() / "new.png";
  ASSERT_EQ(ScreenshotOfScript(kFirstOrderWon, frame, folder_.path(), keptPng, &kept), 0) << kept;
  std::filesystem::remove_all(folder_.path() / "data");
  const std::string twice = "--new-context 100 --new-context " + std::to_string(frame);
  ASSERT_EQ(ScreenshotOfScript(kFirstOrderWon, frame, folder_.path(), newPng, &replaced, twice), 0) << replaced;
  EXPECT_NE(replaced.find("new GL context after frame 100"), std::string::npos) << replaced;
  auto a = LoadPng(keptPng), b = LoadPng(newPng);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width, b->width);
  ASSERT_EQ(a->height, b->height);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a->rgb.size(); ++i) differing += a->rgb[i] != b->rgb[i] ? 1 : 0;
  EXPECT_EQ(differing, 0u) << "the same frame drawn on a new context";
}

}  // namespace
}  // namespace desktop_test
