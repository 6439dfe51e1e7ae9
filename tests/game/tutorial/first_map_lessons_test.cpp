// The first map's four lessons: what each waits for, shows, watches and leaves behind, at their exact
// thresholds; and the controller that queues them, skips the finished ones and wants a complete scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/string_container.h"
#include "game/tutorial/camera_move_around_tutorial.h"
#include "game/tutorial/camera_zoom_tutorial.h"
#include "game/tutorial/cut_trees_tutorial.h"
#include "game/tutorial/place_pole_tutorial.h"
#include "lesson_world.h"

namespace game::tutorial_test {
namespace {

// Runs the lesson against a LessonWorld and calls its conditions and ticks by hand, so each test
// decides when a frame of the lesson happens.
class MoveAroundLesson : public ::testing::Test {
 protected:
  MoveAroundLesson() : lesson(&w.tutorialCam(), &w.mount(), &w.zoom(), &w.hand(), &w.orders(), &w.panel()) {
    // Only the move lesson is built here, and these tests need a working tutorial camera, so the
    // fixture sets up that camera's state machine itself. The place-pole lesson below builds both
    // machines in its own constructor.
    w.tutorialCam().InitCamStateMachine();
  }
  // Must stay declared before the lesson: members are initialised in declaration order and
  // destroyed in reverse, and the lesson is built from pointers into this world.
  LessonWorld w;
  CameraMoveAroundTutorial lesson;
};

// Two conditions have to hold together. At zoom 20 the lesson still waits until input is enabled;
// with input enabled, 20 is accepted and 20.01 is not, so the limit is inclusive.
TEST_F(MoveAroundLesson, WaitsForTheTutorialCameraInFreeMovementAtZoomTwentyOrCloser) {
  w.SetZoom(20.0f);
  EXPECT_FALSE(lesson.StartCondition()()) << "the camera still pans out";
  // The zoom is the same in the checks before and after this event, so the event alone accounts
  // for the changed answer.
  UIManager::InputEnabled.Raise(true);
  EXPECT_TRUE(lesson.StartCondition()());
  w.SetZoom(20.01f);
  EXPECT_FALSE(lesson.StartCondition()());
}

TEST_F(MoveAroundLesson, ShowsTheSwipingHandBeforeTheCameraAndHidesItAgain) {
  lesson.StartTutorial();
  EXPECT_EQ(w.Caption(), StringContainer::MoveAroundTutorialText);
  EXPECT_TRUE(w.handObject().activeSelf());
  EXPECT_TRUE(w.hand().IsFollowingCamera());
  EXPECT_EQ(w.WorldGesture(), "MoveAround");
  // The offset is in world axes from the camera mount: 6 units down and 20 along positive z.
  ExpectNear(w.T("Tutorial/Hand").position(), w.mount().position() + engine::Vec3(0.0f, -6.0f, 20.0f));
  lesson.EndTutorial();
  EXPECT_EQ(w.Caption(), "");
  EXPECT_FALSE(w.handObject().activeSelf());
  EXPECT_FALSE(w.hand().IsFollowingCamera());
}

// One displacement of the camera mount, relative to where it stood when the lesson started, and
// whether it is enough to end the lesson.
struct MoveCase {
  const char* name;
  engine::Vec3 move;
  bool ends;
};

class MoveAroundThreshold : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveAroundThreshold, EndsOnlyBeyondTwoUnitsAlongXOrZ) {
  LessonWorld w;
  CameraMoveAroundTutorial lesson(&w.tutorialCam(), &w.mount(), &w.zoom(), &w.hand(), &w.orders(),
                                  &w.panel());
  lesson.StartTutorial();
  // The mount moves after the start but before the first tick, so the expected ends come out only
  // if the lesson took its reference position before that tick.
  w.mount().SetPosition(w.mount().position() + GetParam().move);
  lesson.Tick();
  EXPECT_EQ(lesson.EndCondition()(), GetParam().ends);
  // Once moved, the lesson stays done when the camera comes back.
  w.mount().SetPosition(w.mount().position() - GetParam().move);
  // The mount is back at its starting point here. A lesson that compared only the current position
  // would now say false in the cases that should end.
  lesson.Tick();
  EXPECT_EQ(lesson.EndCondition()(), GetParam().ends);
}

// The last argument turns each case's name into the test's suffix, so the names must be unique and
// made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Moves, MoveAroundThreshold,
                         ::testing::Values(MoveCase{"ExactlyTwoAlongX", {2.0f, 0.0f, 0.0f}, false},
                                           MoveCase{"TwoPointZeroOneAlongX", {2.01f, 0.0f, 0.0f}, true},
                                           MoveCase{"TwoPointZeroOneBackAlongZ", {0.0f, 0.0f, -2.01f}, true},
                                           MoveCase{
                                               "DiagonalWithinTwoOnEachAxis", {-1.9f, 0.0f, 1.9f}, false},
                                           MoveCase{"HeightAlone", {0.0f, 40.0f, 0.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A zoom path played frame by frame. The limits stay fixed for the whole case, and the lesson is
// expected to be unfinished before every tick in the list, not just before the last.
struct ZoomCase {
  const char* name;
  float start;
  float min, max;
  std::vector<float> ticks;  // the zoom value in each frame of the lesson
  bool ends;                 // after the last tick
};

class ZoomLesson : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomLesson, NeedsAZoomInAndAZoomOutOfMoreThanFourOrAZoomLimit) {
  const ZoomCase& c = GetParam();
  LessonWorld w;
  CameraZoomTutorial lesson(&w.zoom(), &w.hand(), &w.orders(), &w.panel());
  // Checked before the test sets a zoom or offers an order: this lesson waits for neither.
  EXPECT_TRUE(lesson.StartCondition()());
  w.SetZoom(c.start, c.min, c.max);
  lesson.StartTutorial();
  for (float z : c.ticks) {
    // Asked before each tick, so a path that finishes early fails too. For the first value it also
    // shows that starting the lesson does not end it, even with the camera pinned between equal
    // limits.
    EXPECT_FALSE(lesson.EndCondition()()) << "ended before " << z;
    w.SetZoom(z, c.min, c.max);
    lesson.Tick();
  }
  EXPECT_EQ(lesson.EndCondition()(), c.ends);
}

// Both distances must be more than 4. From 30, zooming out to 34.5 completes the way out; 25.99 is
// then 4.01 below the start and ends the lesson, while 26 is exactly 4 and does not. Measured from
// 34.5, 26 would have been 8.5 and enough. At 5.05 with a lower limit of 5 the camera has not
// moved, so being near the limit is what counts as zoomed in; 9.06 is then 4.01 further out.
INSTANTIATE_TEST_SUITE_P(
    Paths, ZoomLesson,
    ::testing::Values(
        // Zooming in below 26 makes that value the reference for zooming out.
        ZoomCase{"InTo25ThenOutBeyond29", 30.0f, 5.0f, 50.0f, {25.0f, 29.01f}, true},
        ZoomCase{"InTo25ThenOutToExactly29", 30.0f, 5.0f, 50.0f, {25.0f, 29.0f}, false},
        ZoomCase{"InTo25ThenNearTheUpperLimit", 30.0f, 5.0f, 50.0f, {25.0f, 49.95f}, true},
        ZoomCase{"InToExactly26IsNotEnough", 30.0f, 5.0f, 50.0f, {26.0f, 40.0f}, false},
        // Zooming out first keeps the reference at the start.
        ZoomCase{"OutBeyond34ThenInBelow26", 30.0f, 5.0f, 50.0f, {34.5f, 25.99f}, true},
        ZoomCase{"OutBeyond34ThenInToExactly26", 30.0f, 5.0f, 50.0f, {34.5f, 26.0f}, false},
        ZoomCase{"OutBeyond34ThenNearTheLowerLimit", 30.0f, 5.0f, 50.0f, {34.5f, 5.09f}, true},
        // Starting at the lower limit counts as zoomed in, with that value as the reference.
        ZoomCase{"AtTheLowerLimitThenOutBeyondFour", 5.05f, 5.0f, 12.0f, {5.05f, 9.06f}, true},
        ZoomCase{"AtTheLowerLimitThenOutByFour", 5.05f, 5.0f, 12.0f, {5.05f, 9.05f}, false},
        // Equal limits while the camera pans out over a new order: both at once.
        ZoomCase{"PinnedAtFifty", 50.0f, 50.0f, 50.0f, {50.0f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// No tick runs in this test: the caption, the hand and its gesture must all be in place as soon as
// the lesson starts.
TEST(ZoomLessonShow, TheHandPinchesBeforeTheCamera) {
  LessonWorld w;
  CameraZoomTutorial lesson(&w.zoom(), &w.hand(), &w.orders(), &w.panel());
  lesson.StartTutorial();
  EXPECT_EQ(w.Caption(), StringContainer::ZoomTutorialText);
  EXPECT_TRUE(w.hand().IsFollowingCamera());
  EXPECT_EQ(w.WorldGesture(), "FingerScale");
  lesson.EndTutorial();
  EXPECT_EQ(w.Caption(), "");
  EXPECT_FALSE(w.handObject().activeSelf());
  EXPECT_FALSE(w.hand().IsFollowingCamera());
}

// The caption says how far the player has come: once one way is done it asks for the other, and for
// a little more once the camera has gone some of that way.
struct ZoomCaptionCase {
  const char* name;
  float start, min, max;
  std::vector<std::pair<float, const char*>> ticks;  // zoom value, the caption after that tick
};

class ZoomLessonCaption : public ::testing::TestWithParam<ZoomCaptionCase> {};

// Checks only the wording after each tick. When the lesson ends is covered by the zoom paths
// above.
TEST_P(ZoomLessonCaption, FollowsTheProgress) {
  const ZoomCaptionCase& c = GetParam();
  LessonWorld w;
  CameraZoomTutorial lesson(&w.zoom(), &w.hand(), &w.orders(), &w.panel());
  w.SetZoom(c.start, c.min, c.max);
  lesson.StartTutorial();
  for (const auto& [zoom, caption] : c.ticks) {
    w.SetZoom(zoom, c.min, c.max);
    lesson.Tick();
    EXPECT_EQ(w.Caption(), caption) << zoom;
  }
}

// The request for more appears only once one way is done. In the second case 31 is a unit out, but
// neither way is done, so the first text stays. At 34.5 the way out is done; 34.2 is only 0.3 back
// and changes nothing, while 33 is 1.5 back and asks for more, although it is still above the
// start of 30. In the first case 5.4 is 0.35 out and too little, 6 is 0.95 out and enough.
INSTANTIATE_TEST_SUITE_P(
    Paths, ZoomLessonCaption,
    ::testing::Values(
        ZoomCaptionCase{"FromTheLowerLimitOut", 5.05f, 5.0f, 12.0f,
                        // At a limit from the start: the lesson's text until the camera moves.
                        {{5.05f, StringContainer::ZoomTutorialText},
                         {5.4f, StringContainer::ZoomTutorialText},
                         {6.0f, CameraZoomTutorial::kZoomMoreText},
                         {8.0f, CameraZoomTutorial::kZoomMoreText}}},
        ZoomCaptionCase{"OutFirstThenIn", 30.0f, 5.0f, 50.0f,
                        {{31.0f, StringContainer::ZoomTutorialText},
                         {34.5f, CameraZoomTutorial::kZoomInNowText},
                         {34.2f, CameraZoomTutorial::kZoomInNowText},
                         {33.0f, CameraZoomTutorial::kZoomMoreText}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacePoleLesson, BuildsBothCameraMachinesHandsTheCameraOverAndEndsWhenTheStationIsUsed) {
  // The tutorial camera starts as the active one, so the hand-over to the default camera shows up
  // as a change when the lesson starts.
  LessonWorld w(LessonSetup{.tutorialCameraActive = true});
  // The default controller's object is inactive, so it has not set itself up.
  ASSERT_EQ(w.defaultCam().StateMachine(), nullptr);
  PlacePoleTutorial lesson(&w.station("Yellow"), &w.hand(), &w.zoom(), &w.defaultCam(), &w.tutorialCam(),
                           &w.panel());
  // Nothing but the lesson's constructor ran since the default camera's machine was seen to be
  // null, so the constructor built it.
  EXPECT_NE(w.defaultCam().StateMachine(), nullptr);
  EXPECT_NE(w.tutorialCam().StateMachine(), nullptr);

  // The limit is inclusive: 15.01 is too far out, 15 is close enough.
  w.SetZoom(15.01f);
  EXPECT_FALSE(lesson.StartCondition()());
  w.SetZoom(15.0f);
  EXPECT_TRUE(lesson.StartCondition()());
  lesson.StartTutorial();
  EXPECT_TRUE(w.handObject().activeSelf());
  ExpectNear(w.T("Tutorial/Hand").position(),
             w.T("Stations/Yellow").position() + engine::Vec3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(w.WorldGesture(), "MakeCable");
  // The default input surface takes over at the start of the lesson, not at its end, because the
  // player has to drag a line while it runs.
  EXPECT_TRUE(w.defaultSurface().activeSelf());
  EXPECT_FALSE(w.tutorialSurface().activeSelf());
  EXPECT_EQ(w.Caption(), StringContainer::AttachLineToHouseTutorialText);

  EXPECT_FALSE(lesson.EndCondition()());
  // A line dragged out of the station and planted uses it.
  ElectricStation& station = w.station("Yellow");
  // The station is driven directly, without the router, in the order of a real drag: begin at the
  // station, continue to a point away from it, then end.
  station.BeginInteract({InteractionMode::YellowPolePlant, station.transform().position()});
  station.ContinueInteract({InteractionMode::YellowPolePlant, engine::Vec3(0.0f, 0.0f, 0.5f)});
  station.EndInteract({InteractionMode::YellowPolePlant, engine::Vec3(0.0f)});
  EXPECT_TRUE(lesson.EndCondition()());
  lesson.EndTutorial();
  EXPECT_FALSE(w.handObject().activeSelf());
  EXPECT_EQ(w.Caption(), "");
  // Ending the lesson does not undo the camera hand-over.
  EXPECT_TRUE(w.defaultSurface().activeSelf());
  EXPECT_FALSE(w.tutorialSurface().activeSelf());
}

class CutTreesLesson : public ::testing::Test {
 protected:
  CutTreesLesson()
      : lesson(&w.orders(), &w.router(), &w.hand(), &w.T("Trees/Tree0"), &w.Find("UI/ModePanel/Chainsaw"),
               &w.zoom(), &w.panel()) {
    // Hidden after the lesson is built, so a test that finds the button shown knows that starting
    // the lesson did it.
    w.Find("UI/ModePanel/Chainsaw").SetActive(false);
    w.OfferFirstOrder();
  }
  // Relies on the constructor having offered the first order: completing that one and the next
  // leaves the third current.
  void GoToThirdOrder() {
    w.CompleteCurrentOrder();
    w.CompleteCurrentOrder();
  }
  LessonWorld w;
  CutTreesTutorial lesson;
};

// The zoom stays at 45 through all three orders, so only the order holds the lesson back at first.
// The zoom limit is strict: 40 fails, 40.01 passes.
TEST_F(CutTreesLesson, WaitsForTheThirdOrdersOverviewBeyondZoomForty) {
  w.SetZoom(45.0f);
  EXPECT_FALSE(lesson.StartCondition()()) << "first order";
  w.CompleteCurrentOrder();
  EXPECT_FALSE(lesson.StartCondition()()) << "second order";
  w.CompleteCurrentOrder();
  EXPECT_TRUE(lesson.StartCondition()());
  w.SetZoom(40.0f);
  EXPECT_FALSE(lesson.StartCondition()());
  w.SetZoom(40.01f);
  EXPECT_TRUE(lesson.StartCondition()());
}

TEST(CutTreesLessonOrders, AMapWithTwoOrdersNeverReachesIt) {
  LessonWorld w(LessonSetup{.orders = {{0}, {1}}});
  CutTreesTutorial lesson(&w.orders(), &w.router(), &w.hand(), &w.T("Trees/Tree0"),
                          &w.Find("UI/ModePanel/Chainsaw"), &w.zoom(), &w.panel());
  w.SetZoom(45.0f);
  EXPECT_FALSE(lesson.StartCondition()()) << "no order yet";
  w.OfferFirstOrder();
  // One completion puts the map on its second and last order. The zoom is still 45, so the missing
  // third order is what keeps the lesson from starting.
  w.CompleteCurrentOrder();
  EXPECT_FALSE(lesson.StartCondition()());
}

TEST_F(CutTreesLesson, PointsAtTheChainsawButtonThenAtTheTreeAndSaysWhatToCut) {
  GoToThirdOrder();
  w.SetZoom(45.0f);
  lesson.StartTutorial();
  EXPECT_TRUE(w.Find("UI/ModePanel/Chainsaw").activeSelf());
  // The button appears at once, but the hand waits until the camera has come closer.
  EXPECT_FALSE(w.handObject().activeSelf());
  w.SetZoom(10.0f);
  lesson.Tick();
  EXPECT_TRUE(w.handObject().activeSelf());
  EXPECT_TRUE(w.screenHand().activeSelf());
  EXPECT_FALSE(w.worldHand().activeSelf());
  EXPECT_EQ(w.ScreenGesture(), "Chainsaw");
  EXPECT_EQ(w.screenHand().GetComponent<engine::UIRect>()->anchoredPosition(), engine::Vec2(255.0f, 0.0f));
  EXPECT_EQ(w.Caption(), StringContainer::SelectChainsawTutorialText);

  w.router().SetInteractionMode(InteractionMode::TreeCut);
  lesson.Tick();
  // The two hands take turns: the screen hand points at the button, the world hand at the tree.
  EXPECT_FALSE(w.screenHand().activeSelf());
  EXPECT_TRUE(w.worldHand().activeSelf());
  EXPECT_EQ(w.WorldGesture(), "Chainsaw");
  ExpectNear(w.T("Tutorial/Hand").position(), w.T("Trees/Tree0").position() + engine::Vec3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(w.Caption(), StringContainer::CutTreeTutorialText);

  // Switched away from the chainsaw, the lesson asks for it again.
  w.router().SetInteractionMode(InteractionMode::YellowPolePlant);
  lesson.Tick();
  EXPECT_EQ(w.Caption(), StringContainer::SelectChainsawTutorialText);
  EXPECT_TRUE(w.screenHand().activeSelf());
}

TEST_F(CutTreesLesson, TheHandFollowsTheZoomWithoutFlickeringBetweenFifteenAndTwenty) {
  GoToThirdOrder();
  lesson.StartTutorial();
  struct Step {
    float zoom;
    bool shown;
  };
  // Between the two limits the last state is kept. At 18 the hand stays shown after 10 but stays
  // hidden after 25, and it returns at exactly 15. With a single limit, a zoom hovering around it
  // would switch the hand on and off.
  for (Step s :
       {Step{10.0f, true}, Step{18.0f, true}, Step{25.0f, false}, Step{18.0f, false}, Step{15.0f, true}}) {
    w.SetZoom(s.zoom);
    lesson.Tick();
    EXPECT_EQ(w.handObject().activeSelf(), s.shown) << s.zoom;
    EXPECT_EQ(w.Caption().empty(), !s.shown) << s.zoom;
    EXPECT_EQ(w.screenHand().activeSelf(), s.shown) << s.zoom;
  }
  // Shown again, the caption is chosen anew from the mode.
  w.SetZoom(25.0f);
  lesson.Tick();
  // The mode changes while the hand is hidden, so a caption remembered from before would wrongly
  // ask for the chainsaw again.
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  w.SetZoom(12.0f);
  lesson.Tick();
  EXPECT_EQ(w.Caption(), StringContainer::CutTreeTutorialText);
  EXPECT_FALSE(w.screenHand().activeSelf());
}

TEST_F(CutTreesLesson, EndsWhenThePlayerStartsCuttingATree) {
  GoToThirdOrder();
  w.SetZoom(45.0f);
  lesson.StartTutorial();
  w.SetZoom(10.0f);
  w.Steps(1);
  // Outside chainsaw mode the router does not hold a tree.
  w.PressTree();
  EXPECT_FALSE(lesson.EndCondition()());
  w.ReleasePointer();
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  w.PressTree();
  // The press alone ends the lesson; the pointer has not been released yet.
  EXPECT_TRUE(lesson.EndCondition()());
  lesson.Tick();
  w.ReleasePointer();
  lesson.EndTutorial();
  EXPECT_FALSE(w.handObject().activeSelf());
  EXPECT_EQ(w.Caption(), "");
  EXPECT_TRUE(w.Find("UI/ModePanel/Chainsaw").activeSelf());
  // The third order is still current and the zoom is beyond 40, so both start conditions hold
  // again and only the lesson's having finished keeps it from restarting.
  w.SetZoom(45.0f);
  EXPECT_FALSE(lesson.StartCondition()()) << "a finished lesson never starts again";
}

TEST(FirstMapTutorial, QueuesItsFourLessonsInOrder) {
  const std::vector<std::string> names{"CameraMoveAroundTutorial", "CameraZoomTutorial", "PlacePoleTutorial",
                                       "CutTreesTutorial", "none"};
  // The argument to Init is the number of lessons already finished. Each count gets a fresh world,
  // and 4 leaves nothing in the queue.
  for (int skipped = 0; skipped <= 4; ++skipped) {
    LessonWorld w;
    w.tutorial().Init(skipped);
    EXPECT_EQ(w.Current(), names[static_cast<std::size_t>(skipped)]) << skipped;
  }
}

TEST(FirstMapTutorial, SkippedLessonsLeaveTheSceneAsTheyWouldHave) {
  LessonWorld w(LessonSetup{.tutorialCameraActive = true});
  w.Find("UI/ModePanel/Chainsaw").SetActive(false);
  w.tutorial().Init(3);
  // The skipped place-pole lesson must still hand the camera over, or the player would be left
  // with the tutorial camera.
  EXPECT_TRUE(w.defaultSurface().activeSelf());
  EXPECT_FALSE(w.tutorialSurface().activeSelf());
  // The chainsaw lesson is next but has not started, so its button stays hidden. With all four
  // skipped, below, the button is shown instead.
  EXPECT_FALSE(w.Find("UI/ModePanel/Chainsaw").activeSelf());
  EXPECT_EQ(w.Current(), "CutTreesTutorial");

  LessonWorld all(LessonSetup{.tutorialCameraActive = true});
  all.Find("UI/ModePanel/Chainsaw").SetActive(false);
  all.tutorial().Init(4);
  EXPECT_TRUE(all.Find("UI/ModePanel/Chainsaw").activeSelf());
  EXPECT_FALSE(all.handObject().activeSelf());
  EXPECT_EQ(all.Caption(), "");
}

TEST(FirstMapTutorial, ASceneWithAMissingReferenceFailsToLoadNamingIt) {
  for (const char* field :
       {"_orderController", "_station", "_handController", "_tutorialTextPanel", "_treePosition"}) {
    // The scene loads inside the constructor, so the throw is expected there. ADD_FAILURE does not
    // stop the test, so the remaining fields are still tried.
    try {
      LessonWorld w(LessonSetup{.withoutFields = {field}});
      ADD_FAILURE() << field << ": the scene loaded";
    } catch (const engine::SceneDataError& e) {
      const std::string message = e.what();
      // The closing quote belongs to the match, so a longer field name that merely begins the same
      // way would not pass.
      EXPECT_NE(message.find("lessons: object 'Tutorial', component FirstMapTutorialController, field '" +
                             std::string(field) + "'"),
                std::string::npos)
          << message;
    }
  }
}

}  // namespace
}  // namespace game::tutorial_test
