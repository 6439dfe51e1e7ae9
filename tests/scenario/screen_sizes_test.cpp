// Map 1 played through the runner on a phone at pixel ratio 3, a small phone and a desktop window: the
// buttons are pressed where their scaled rectangles lie, a line is dragged out of the station, and the
// restart question opens and closes. What is laid out is what the pointer hits on every screen.
#include <gtest/gtest.h>

#include <string>

#include "in_process_run.h"

namespace {

using scenario::RunShippedContent;
using scenario::SimRun;

const char* kScript = R"(
seconds 1
expect active UI/OrderPanel true
tap UI/OrderPanel/BeginButton
seconds 2.1
expect active UI/OrderPanel false
expect active UI/ModePanel true
drag at world 0 0 0 to world -2 0 2 frames 20
frames 2
expect money 4900
press CHAINSAW
frames 1
release
frames 1
tap UI/InGamePanel/RestartButton
expect active UI/AreYouSure true
tap UI/AreYouSure/NoButton
expect active UI/AreYouSure false
)";

struct ScreenCase {
  const char* screen;
  const char* dumped;  // the state dump's screen section
  // A point of the chainsaw button on that screen, worked out by hand from the scaled layout, and off
  // it (on another button or on the map) in a layout left at reference size.
  const char* chainsaw;
};

class ScreenSizes : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenSizes, MapOneIsPlayedWithButtonsPressedWhereTheyAreLaidOut) {
  std::string script = kScript;
  script.replace(script.find("CHAINSAW"), 8, GetParam().chainsaw);
  SimRun run = RunShippedContent(script, {"--screen", GetParam().screen});
  ASSERT_EQ(run.code, 0) << run.err;
  auto modes = run.Named("event", "InteractionController.InteractionModeSwitched");
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0]["args"], scenario::Json::parse(R"(["TreeCut"])")) << "the chainsaw button was hit";
  EXPECT_EQ(run.state["screen"], scenario::Json::parse(GetParam().dumped));
}

// Scale factors: 1.625 on the phone, 0.5 on the small phone, 0.5625 in the window.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenSizes,
    ::testing::Values(
        ScreenCase{"1170x2532@3", R"({"width": 1170, "height": 2532, "pixelRatio": 3.0, "uiScale": 1.625})",
                   "1050 250"},
        ScreenCase{"360x640", R"({"width": 360, "height": 640, "pixelRatio": 1.0, "uiScale": 0.5})",
                   "330 80"},
        ScreenCase{"1280x720@1", R"({"width": 1280, "height": 720, "pixelRatio": 1.0, "uiScale": 0.5625})",
                   "810 95"}),
    [](const auto& info) {
      std::string name = info.param.screen;
      for (char& c : name)
        if (c == '@' || c == '.') c = '_';
      return name;
    });

}  // namespace
