// Pictures of the real game: the desktop program plays a script under a virtual display and writes a
// screenshot; the same script replayed in-process tells where the camera puts each thing and what colour
// the draw list gives it. Small regions are compared with a tolerance, never whole pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "desktop_harness.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "app/sim/object_lookup.h"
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
// ... and the second one begun, so that no panel covers the powered house.
const std::string kSecondOrderBegun = kFirstOrderWon + R"(
tap UI/WinScreen/ContinueButton
seconds 1
tap UI/OrderPanel/BeginButton
seconds 3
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
    EXPECT_GE(shown, 2) << "no wire about " << mid.x << " " << mid.y << ": " << Describe(shot.At(mid.x, mid.y));
  }
  // The first pole's body, yellow, halfway up.
  EXPECT_GT(MeshPixels(replay, shot, {0.0f, 0.95f, 2.8f}, {0.0f, 0.95f, 2.8f}), 2);

  // House1 is powered: its home light is on and its bolt sign gone; House2 still waits with its sign.
  engine::Object* light = sim::FindObjectByPath(replay.world(), "Buildings/House1/HomeLight");
  engine::Object* sign = sim::FindObjectByPath(replay.world(), "Buildings/House2/BoltSign");
  ASSERT_TRUE(light && sign);
  ASSERT_TRUE(light->activeInHierarchy());
  engine::Vec3 lightAt = light->transform().position();
  EXPECT_GT(MeshPixels(replay, shot, lightAt, lightAt), 2) << "the home light";
  engine::Vec3 house = replay.PositionOf("Buildings/House1");
  EXPECT_GT(MeshPixels(replay, shot, house, house + engine::Vec3(0.0f, 0.4f, -0.45f)), 2) << "the house";
  engine::Vec3 signAt = sign->transform().position();
  EXPECT_GT(MeshPixels(replay, shot, signAt, signAt), 2) << "the bolt sign of the house still unpowered";
  EXPECT_EQ(replay.MeshAt(replay.PositionOf("Buildings/House1/BoltSign")), nullptr);
}

}  // namespace
}  // namespace desktop_test
