// "Back" (Escape on the desktop, a phone's back button) and the mouse's other buttons, played through
// the runner on map 1: back closes the dialog on top, as its own button would, and only asks before
// quitting when none is open; a right drag pans the view and pulls no line from a station.
#include <gtest/gtest.h>

#include "in_process_run.h"

namespace scenario {
namespace {

TEST(BackNavigation, BackClosesTheTopDialogFirstAndAsksBeforeQuitting) {
  SimRun run = RunShippedContent(R"(
seconds 1
back
frames 1
expect active UI/Back/QuitPrompt true
back
frames 1
expect active UI/Back/QuitPrompt false
expect active UI/OrderPanel true
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/InGamePanel/SettingsButton
tap UI/Settings/Panel/Box/StartOverButton
expect active UI/Settings/Panel/Confirm true
back
frames 1
expect active UI/Settings/Panel/Confirm false
expect active UI/Settings/Panel true
back
frames 1
expect active UI/Settings/Panel false
tap UI/InGamePanel/RestartButton
expect active UI/AreYouSure true
back
frames 1
expect active UI/AreYouSure false
back
frames 1
expect active UI/Back/QuitPrompt true
tap UI/Back/QuitPrompt/Box/YesButton
frames 1
expect active UI/Back/QuitPrompt false
expect scene 1
)");
  ASSERT_EQ(run.code, 0) << run.err;
  // Quitting is the front-end's to do: the game says once that the player confirmed it, nothing else.
  EXPECT_EQ(run.Named("event", "BackNavigation.QuitConfirmed").size(), 1u);
  EXPECT_EQ(run.Named("save", "start_over").size(), 0u);
}

TEST(BackNavigation, ARightOrMiddleDragPansAndPullsNoLine) {
  const char* kOpen = R"(
seconds 1
tap UI/OrderPanel/BeginButton
seconds 2.1
dump
)";
  for (const char* button : {"right", "middle"}) {
    SimRun run = RunShippedContent(std::string(kOpen) + "drag at world 0 0.75 0 to world 0 0 2.8 frames 20 button " +
                                   button + "\nseconds 1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.Named("event", "ElectricPole.PolePickedUp").size(), 0u) << button;
    std::vector<Json> dumps = run.Named("state", "dump");
    ASSERT_FALSE(dumps.empty()) << button;
    EXPECT_NE(dumps.front()["camera"], run.state["camera"]) << button << ": the view did not move";
  }
}

}  // namespace
}  // namespace scenario
