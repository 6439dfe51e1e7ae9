// Maps 1 and 2 played from a fresh start through the runner as a player would: every lesson of both
// maps taken from its start to its end by swiping, pinching, tapping the mode buttons, cutting a tree and
// dragging real power lines, with the lesson and its caption read from the trace's state dumps. And a
// restart between map 2's second and third orders, which must still teach the last two lessons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save_scenario.h"
#include "tutorial_scripts.h"

namespace save_scenario {
namespace {

// What the state dumps of the trace say of the tutorial, in order: the lesson under way and its caption.
std::vector<std::string> LessonsShown(const SimRun& run) {
  std::vector<std::string> shown;
  for (const auto& r : run.Named("state", "dump")) {
    const Json& t = r["tutorial"];
    if (t.is_null() || !t["started"].get<bool>() || t["caption"].is_null()) continue;
    std::string entry = t["lesson"].get<std::string>() + ": " + t["caption"].get<std::string>();
    if (shown.empty() || shown.back() != entry) shown.push_back(entry);
  }
  return shown;
}

std::vector<int> CountsAnnounced(const SimRun& run) {
  std::vector<int> counts;
  for (const auto& r : run.Named("event", "TutorialController.FinishedCountChanged"))
    counts.push_back(r["args"][0].get<int>());
  return counts;
}

TEST(TutorialMaps, EveryLessonOfMapsOneAndTwoRunsFromItsStartToItsEnd) {
  Scratch scratch;
  SimRun run = RunGame(scratch, "both", MapsOneAndTwo());
  ASSERT_EQ(run.code, 0) << run.err;

  EXPECT_EQ(LessonsShown(run), (std::vector<std::string>{
                                   "CameraMoveAroundTutorial: Swipe to look around",
                                   "CameraZoomTutorial: Try to zoom in/zoom out",
                                   "PlacePoleTutorial: Stretch a power line to the house",
                                   "CutTreesTutorial: Select the chainsaw",
                                   "CutTreesTutorial: Cut down the trees to attach a power line",
                                   "SelectBluePoleTutorial: Switch to the blue power line mode",
                                   "AcrossRiverTutorial: Stretch the line across the river",
                                   "SelectYellowTutorial: Switch to the yellow power line mode",
                                   "YellowFromBlueTutorial: Stretch a yellow line from a blue pole",
                               }));
  EXPECT_EQ(CountsAnnounced(run), (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));

  // The river lesson's camera: the tutorial controller shows the blue station, then the default one
  // takes over where the camera stands, and the hand walks across.
  std::vector<Json> riverDumps;
  for (const auto& r : run.Named("state", "dump"))
    if (r["tutorial"]["lesson"] == "AcrossRiverTutorial") riverDumps.push_back(r);
  ASSERT_EQ(riverDumps.size(), 2u);
  EXPECT_FALSE(riverDumps[0]["tutorial"]["hand"].get<bool>());
  EXPECT_TRUE(riverDumps[1]["tutorial"]["hand"].get<bool>());
  // The caption asks for the line only once drags are taken again.
  EXPECT_EQ(riverDumps[0]["tutorial"]["caption"], nullptr);
  EXPECT_EQ(riverDumps[1]["tutorial"]["caption"], "Stretch the line across the river");
  EXPECT_NEAR(riverDumps[1]["camera"]["mount"][0].get<double>(), 4.0, 0.5)
      << "the camera went to the blue station";

  // The last lesson's marker stands 2 units above the house still to be powered (House4 at (12, 0, 1)).
  const auto markers = run.Named("state", "dump");
  const Json* marker = nullptr;
  for (const auto& r : markers)
    if (r.contains("objects")) marker = &r["objects"][0];
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ((*marker)["position"], Json::parse("[12.0, 2.0, 1.0]"));

  // Map 1's count reached the save file with its last order; map 2's last lesson ends with its map.
  const Json saved = SaveFile(scratch);
  EXPECT_EQ(saved["_finishedTutsData"][0], 4);
}

// Saved at the second order's completion, map 2's count holds the blue lesson but not the river lesson,
// which only sees its order completed in the next frame. After a restart the river lesson cannot start
// any more (its order is done): it is passed over at once, and the last lesson is still taught.
TEST(TutorialMaps, ARestartBeforeMapTwosThirdOrderStillTeachesItsLastLesson) {
  Scratch scratch;
  const std::string script = std::string(kMapOne) + "seconds 1\n" + kMapTwoFirstOrders + R"(
seconds 0.5
tap UI/WinScreen/ContinueButton
seconds 1.5
tap UI/OrderPanel/BeginButton
seconds 2.1
tap UI/InGamePanel/RestartButton
tap UI/AreYouSure/YesButton
seconds 1.5
expect scene 2
expect text UI/OrderPanel/Count "Order 2/3"
expect state /tutorial/finishedCount 3
expect state /tutorial/lesson "YellowFromBlueTutorial"
expect state /tutorial/started true
expect state /tutorial/hand true
)" + kMapTwoLastOrder;
  SimRun run = RunGame(scratch, "restart", script);
  ASSERT_EQ(run.code, 0) << run.err;
  // Map 1's four; map 2's blue and river lessons on the first visit; after the restart the river lesson
  // is passed over (2), the yellow lesson is done at once in the reloaded map's yellow mode (3), and the
  // last lesson runs through the third order (4).
  EXPECT_EQ(CountsAnnounced(run), (std::vector<int>{1, 2, 3, 4, 1, 2, 2, 3, 4}));
  const std::vector<std::string> shown = LessonsShown(run);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "YellowFromBlueTutorial: Stretch a yellow line from a blue pole");
}

// Map 1's third order with the tree cut by a tap within one frame (press and release together): the cut
// must end the lesson too, so the win screen comes without its hand and caption and the map is saved with
// all four lessons.
TEST(TutorialMaps, AOneFrameTapOnATreeEndsTheCutTreeLesson) {
  Scratch scratch;
  std::string script = kMapOne;
  const std::string twoFrames = "press at world 9.6875 1.5 6.5\nframes 1\nrelease\nframes 1\n";
  const std::size_t at = script.find(twoFrames);
  ASSERT_NE(at, std::string::npos);
  script.replace(at, twoFrames.size(), "press at world 9.6875 1.5 6.5\nrelease\nframes 1\n");
  SimRun run = RunGame(scratch, "tap", script);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(SaveFile(scratch)["_finishedTutsData"][0], 4);
}

// Map 2's second order: a press on the blue station in the frame in which the river lesson takes the
// camera over reaches the default controller just before it is switched off, and its release never does.
// The station must not be left holding a pole nobody drags: once the lesson hands the camera back, the
// line across the river is drawn as usual.
TEST(TutorialMaps, APressInTheFrameTheCameraChangesHandsLeavesNoPoleBehind) {
  Scratch scratch;
  std::string firstOrders = kMapTwoFirstOrders;
  const std::string blue = "tap UI/ModePanel/Blue/Button\nframes 2\n";
  const std::size_t at = firstOrders.find(blue);
  ASSERT_NE(at, std::string::npos);
  firstOrders.replace(at, blue.size(),
                      "tap UI/ModePanel/Blue/Button\npress at world 4 1 -2\nframes 1\n"
                      "expect state /tutorial/lesson \"AcrossRiverTutorial\"\n"
                      "expect state /tutorial/started true\nexpect state /tutorial/caption null\n"
                      "seconds 0.2\nrelease\nframes 2\n"
                      "expect state /stations/1/child null\n");
  SimRun run = RunGame(scratch, "handover", std::string(kMapOne) + "seconds 1\n" + firstOrders);
  ASSERT_EQ(run.code, 0) << run.err;
}

}  // namespace
}  // namespace save_scenario
