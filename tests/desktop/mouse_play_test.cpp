// The desktop game played with the mouse under a virtual display, driven by xdotool as a person would:
// a click on the order panel's button, four drags that lay the first order's line on map 1, and the
// save file it writes appears in the data folder; Escape then quits cleanly.
//
// Where to click is planned in-process first: the same clicks and drags on the same map at the same
// window size, so the camera (which follows a dragged pole) is where the window's will be.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/sim/object_lookup.h"
#include "desktop_harness.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_raycaster.h"
#include "support/temp_folder.h"

namespace desktop_test {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kDragFrames = 20;

struct Drag {
  engine::Vec3 from, to;
};

/// The game played in-process, turned into xdotool commands for a window of kWidth x kHeight.
class MousePlan {
 public:
  MousePlan() : game_(Config(data_.path())) {}

  void Wait(double seconds) {
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    Run(frames);
    script_ << "sleep " << seconds << "\n";
  }
  void Click(const std::string& path) {
    engine::Object* object = sim::FindObjectByPath(world(), path);
    ASSERT_NE(object, nullptr) << path;
    auto centre = engine::ScreenRectCenter(*object);
    ASSERT_TRUE(centre) << path << " is not on the screen";
    world().input().PointerDown(0, *centre);
    Run(1);
    world().input().PointerUp(0, *centre);
    Run(1);
    script_ << "xdotool mousemove --window \"$wid\" " << WindowX(*centre) << " " << WindowY(*centre)
            << " click 1\n";
  }
  /// A drag along the ground from one world point to another, one move a frame.
  void DragAlong(const Drag& d) {
    engine::Vec2 at = Screen(d.from);
    world().input().PointerDown(0, at);
    Run(1);
    script_ << "xdotool mousemove --window \"$wid\" " << WindowX(at) << " " << WindowY(at) << " mousedown 1";
    for (int i = 1; i <= kDragFrames; ++i) {
      float t = static_cast<float>(i) / kDragFrames;
      at = Screen(d.from + (d.to - d.from) * t);
      world().input().PointerMove(0, at);
      Run(1);
      script_ << " sleep 0.017 mousemove --window \"$wid\" " << WindowX(at) << " " << WindowY(at);
    }
    world().input().PointerUp(0, at);
    Run(1);
    script_ << " sleep 0.017 mouseup 1\n";
  }
  /// A drag in screen pixels, one move a frame.
  void DragOnScreen(engine::Vec2 from, engine::Vec2 to, int frames) {
    world().input().PointerDown(0, from);
    Run(1);
    script_ << "xdotool mousemove --window \"$wid\" " << WindowX(from) << " " << WindowY(from)
            << " mousedown 1";
    engine::Vec2 at = from;
    for (int i = 1; i <= frames; ++i) {
      at = from + (to - from) * (static_cast<float>(i) / frames);
      world().input().PointerMove(0, at);
      Run(1);
      script_ << " sleep 0.017 mousemove --window \"$wid\" " << WindowX(at) << " " << WindowY(at);
    }
    world().input().PointerUp(0, at);
    Run(1);
    script_ << " sleep 0.017 mouseup 1\n";
  }
  /// A click on what stands at a world point.
  void ClickAt(engine::Vec3 point) {
    engine::Vec2 at = Screen(point);
    world().input().PointerDown(0, at);
    Run(1);
    world().input().PointerUp(0, at);
    Run(1);
    script_ << "xdotool mousemove --window \"$wid\" " << WindowX(at) << " " << WindowY(at) << " click 1\n";
  }
  /// Wheel notches, away from the player (zoom in) when positive, one a frame.
  void Wheel(int notches) {
    for (int i = 0; i < std::abs(notches); ++i) {
      world().input().Scroll(notches > 0 ? 1.0f : -1.0f);
      Run(1);
      script_ << "xdotool click --window \"$wid\" " << (notches > 0 ? 4 : 5) << "; sleep 0.017\n";
    }
  }
  std::string commands() const { return script_.str(); }
  engine::World& world() { return game_.world(); }

 private:
  static host::HostConfig Config(const std::filesystem::path& dataDir) {
    host::HostConfig c;
    c.contentDir = WF_CONTENT_DIR;
    c.dataDir = dataDir;
    c.screen = {kWidth, kHeight, 1.0f};
    return c;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) game_.Step();
  }
  engine::Vec2 Screen(engine::Vec3 p) {
    engine::Vec3 s = world().mainCamera()->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  static int WindowX(engine::Vec2 p) { return static_cast<int>(p.x); }
  static int WindowY(engine::Vec2 p) { return static_cast<int>(kHeight - p.y); }

  engine::testing::TempFolder data_;
  host::GameHost game_;
  std::ostringstream script_;
};

/// Starts the game in a window of kWidth x kHeight on the data folder, replays the plan's commands with
/// xdotool, notes "saved=yes|no" (whether the save file exists), quits with Escape and notes "exit=CODE";
/// returns what the run printed.
std::string PlayInWindow(const MousePlan& plan, const std::filesystem::path& data, int* code) {
  std::ostringstream driver;
  driver << "set -e\n"
         << Quoted(WF_DESKTOP_PATH) << " --content " << Quoted(WF_CONTENT_DIR) << " --data-dir "
         << Quoted(data.string()) << " --screen " << kWidth << "x" << kHeight << " &\n"
         << "game=$!\n"
         << "wid=$(xdotool search --sync --onlyvisible --name '^Wirefield$' | head -n 1)\n"
         << plan.commands() << "sleep 1\n"
         << "saved=no; [ -f " << Quoted((data / "sd.json").string()) << " ] && saved=yes\n"
         << "xdotool key --window \"$wid\" Escape\n"
         << "wait $game; echo \"saved=$saved exit=$?\"\n";
  std::string output;
  *code = RunUnderXvfb("1280x1024x24", driver.str(), &output);
  return output;
}

/// PlayInWindow into `root`/try1, and once more into `root`/try2 when the first play left no save file:
/// the window plays in real time, and on a machine loaded from outside a starved game can fall behind
/// the mouse (the camera follows a dragged pole, so late frames move later drags). A real fault fails
/// both plays. Returns the data folder of the last play.
std::filesystem::path PlayInWindowTwice(const MousePlan& plan, const std::filesystem::path& root,
                                        std::string* output, int* code) {
  std::filesystem::path data;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    data = root / ("try" + std::to_string(attempt));
    *output = PlayInWindow(plan, data, code);
    if (*code == 0 && std::filesystem::exists(data / "sd.json")) break;
    std::cerr << "mouse play " << attempt << " left no save file:\n" << *output << "\n";
  }
  return data;
}

TEST(MousePlay, AClickAndFourDragsLayMapOnesFirstLineAndTheSaveFileAppears) {
  if (auto missing = MissingDisplayTools(true)) GTEST_SKIP() << "no virtual display: " << *missing;

  MousePlan plan;
  plan.Wait(1.5);
  plan.Click("UI/OrderPanel/BeginButton");
  plan.Wait(3.0);
  // From the station at the origin past the trees to House1 at (-6, 0, 6).
  for (const Drag& d : {Drag{{0, 0.75f, 0}, {0, 0, 2.8f}}, Drag{{0, 1, 2.8f}, {-1.6f, 0, 5.2f}},
                        Drag{{-1.6f, 1, 5.2f}, {-4.2f, 0, 6.0f}}, Drag{{-4.2f, 1, 6.0f}, {-6, 0, 6}}}) {
    plan.DragAlong(d);
    plan.Wait(0.5);
  }
  ASSERT_TRUE(sim::FindObjectByPath(plan.world(), "UI/WinScreen")->activeInHierarchy())
      << "the planned play does not win the order";

  engine::testing::TempFolder folder;
  int code = 0;
  std::string output;
  PlayInWindowTwice(plan, folder.path(), &output, &code);
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("saved=yes"), std::string::npos) << "no save file after the order: " << output;
  EXPECT_NE(output.find("exit=0"), std::string::npos) << output;
}

// Map 1 from its first lesson to map 2, every lesson taken with the mouse: a swipe, the wheel for the
// zoom lesson, the first order's line past the trees, the second order's two lines, the chainsaw on the
// tree before the third house, and the last line; the save file then holds map 1's three orders.
TEST(MousePlay, MapOneFromItsTutorialToMapTwo) {
  if (auto missing = MissingDisplayTools(true)) GTEST_SKIP() << "no virtual display: " << *missing;
  MousePlan plan;
  auto won = [&] { return sim::FindObjectByPath(plan.world(), "UI/WinScreen")->activeInHierarchy(); };
  auto lay = [&](std::initializer_list<Drag> drags) {
    for (const Drag& d : drags) {
      plan.DragAlong(d);
      plan.Wait(0.3);
    }
  };
  const engine::Vec2 centre(kWidth / 2.0f, kHeight / 2.0f);
  plan.Wait(1.5);
  plan.Click("UI/OrderPanel/BeginButton");
  plan.Wait(3.0);
  plan.DragOnScreen(centre, centre + engine::Vec2(20, 0), 4);
  plan.Wait(0.5);
  plan.DragOnScreen(centre + engine::Vec2(20, 0), centre, 4);
  plan.Wait(1.5);
  plan.Wheel(6);
  plan.Wait(0.5);
  plan.Wheel(-12);
  plan.Wait(1.5);
  lay({{{0, 0.75f, 0}, {0, 0, 2.8f}},
       {{0, 1, 2.8f}, {-1.6f, 0, 5.2f}},
       {{-1.6f, 1, 5.2f}, {-4.2f, 0, 6.0f}},
       {{-4.2f, 1, 6.0f}, {-6, 0, 6}}});
  ASSERT_TRUE(won()) << "the first order";
  plan.Click("UI/WinScreen/ContinueButton");
  plan.Wait(1.0);
  plan.Click("UI/OrderPanel/BeginButton");
  plan.Wait(3.0);
  lay({{{0, 1, 2.8f}, {2.8f, 0, 2.4f}},
       {{2.8f, 1, 2.4f}, {5.6f, 0, 2.1f}},
       {{5.6f, 1, 2.1f}, {7.5f, 0, 2}},
       {{0, 1, 2.8f}, {1.2f, 0, 5.4f}},
       {{1.2f, 1, 5.4f}, {3.4f, 0, 7.4f}},
       {{3.4f, 1, 7.4f}, {4.4f, 0, 7.9f}}});
  ASSERT_TRUE(won()) << "the second order";
  plan.Click("UI/WinScreen/ContinueButton");
  plan.Wait(1.5);
  plan.Click("UI/OrderPanel/BeginButton");
  plan.Wait(3.0);
  plan.Click("UI/ModePanel/Chainsaw/Button");
  plan.Wait(0.3);
  // House4 stands in a hedge: Tree9 fills its gap on the west side.
  plan.ClickAt({9.6875f, 1.5f, 6.5f});
  plan.Wait(0.5);
  plan.Click("UI/ModePanel/Yellow/Button");
  plan.Wait(0.3);
  lay({{{5.6f, 1, 2.1f}, {8.0f, 0, 3.8f}},
       {{8.0f, 1, 3.8f}, {8.6f, 0, 6.4f}},
       {{8.6f, 1, 6.4f}, {11.3f, 0, 6.4f}}});
  ASSERT_TRUE(won()) << "the third order";
  plan.Click("UI/WinScreen/ContinueButton");
  plan.Wait(2.0);
  ASSERT_NE(plan.world().scenes().activeScene(), nullptr);
  ASSERT_EQ(plan.world().scenes().activeScene()->buildIndex(), 2) << "the plan does not reach map 2";

  engine::testing::TempFolder folder;
  int code = 0;
  std::string output;
  const std::filesystem::path data = PlayInWindowTwice(plan, folder.path(), &output, &code);
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("exit=0"), std::string::npos) << output;
  std::ifstream save(data / "sd.json");
  ASSERT_TRUE(save) << "no save file: " << output;
  nlohmann::json record = nlohmann::json::parse(save);
  EXPECT_EQ(record["_completedOrdersByMapCount"][0], 3) << output;
}

}  // namespace
}  // namespace desktop_test
