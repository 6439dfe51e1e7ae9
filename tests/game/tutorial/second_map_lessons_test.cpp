// The second map's four lessons: the two mode lessons at their zoom thresholds, the river crossing's
// camera hand-over and walk, the yellow line from a blue pole following the order's houses; and the
// controller that queues them and passes over lessons whose order a restart has left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/string_container.h"
#include "game/tutorial/across_river_tutorial.h"
#include "game/tutorial/select_blue_pole_tutorial.h"
#include "game/tutorial/select_yellow_tutorial.h"
#include "game/tutorial/yellow_from_blue_tutorial.h"
#include "lesson_world.h"

namespace game::tutorial_test {
namespace {

struct ModeCase {
  const char* name;
  int completedOrders;  // the lesson belongs to the order after these
  InteractionMode mode;
  const char* button;
  const char* caption;
  bool showsButton;
};

std::unique_ptr<ITutorial> MakeModeLesson(LessonWorld& w, const ModeCase& c) {
  engine::Object* button = &w.Find(c.button);
  if (c.mode == InteractionMode::BluePolePlant)
    return std::make_unique<SelectBluePoleTutorial>(&w.zoom(), &w.orders(), &w.hand(), &w.panel(), button);
  return std::make_unique<SelectYellowTutorial>(&w.zoom(), &w.orders(), &w.hand(), &w.panel(), button);
}

class ModeLesson : public ::testing::TestWithParam<ModeCase> {
 protected:
  ModeLesson() : lesson(MakeModeLesson(w, GetParam())) {
    w.OfferFirstOrder();
    w.SetZoom(50.0f);
  }
  void ReachItsOrder() {
    for (int i = 0; i < GetParam().completedOrders; ++i) w.CompleteCurrentOrder();
  }
  LessonWorld w{LessonSetup{.map = 0}};
  std::unique_ptr<ITutorial> lesson;
};

TEST_P(ModeLesson, WaitsForItsOrdersOverviewBeyondZoomFortyEight) {
  EXPECT_FALSE(lesson->StartCondition()());
  ReachItsOrder();
  EXPECT_TRUE(lesson->StartCondition()());
  EXPECT_FALSE(lesson->IsOvertaken());
  w.SetZoom(48.0f);
  EXPECT_FALSE(lesson->StartCondition()());
  w.SetZoom(48.01f);
  EXPECT_TRUE(lesson->StartCondition()());
  w.CompleteCurrentOrder();
  EXPECT_FALSE(lesson->StartCondition()());
  EXPECT_TRUE(lesson->IsOvertaken());
}

TEST_P(ModeLesson, HoversOverItsButtonOnceTheCameraIsCloserThanFifteen) {
  const ModeCase& c = GetParam();
  engine::Object& button = w.Find(c.button);
  button.SetActive(false);
  ReachItsOrder();
  lesson->StartTutorial();
  EXPECT_EQ(button.activeSelf(), c.showsButton);
  w.SetZoom(15.0f);
  lesson->Tick();
  EXPECT_FALSE(w.handObject().activeSelf());
  EXPECT_EQ(w.Caption(), "");
  w.SetZoom(14.9f);
  lesson->Tick();
  EXPECT_TRUE(w.handObject().activeSelf());
  EXPECT_TRUE(w.screenHand().activeSelf());
  EXPECT_FALSE(w.worldHand().activeSelf());
  EXPECT_EQ(w.ScreenGesture(), "Chainsaw");
  EXPECT_EQ(w.screenHand().GetComponent<engine::UIRect>()->anchoredPosition(),
            button.GetComponent<engine::UIRect>()->anchoredPosition());
  EXPECT_EQ(w.Caption(), c.caption);
  // Zooming out again hides nothing.
  w.SetZoom(30.0f);
  lesson->Tick();
  EXPECT_TRUE(w.handObject().activeSelf());
  EXPECT_EQ(w.Caption(), c.caption);

  lesson->EndTutorial();
  EXPECT_FALSE(w.handObject().activeSelf());
  EXPECT_FALSE(w.screenHand().activeSelf());
  EXPECT_EQ(w.Caption(), "");
  EXPECT_EQ(button.activeSelf(), c.showsButton);
}

TEST_P(ModeLesson, EndsWhenItsModeIsSelectedWhileItRuns) {
  const ModeCase& c = GetParam();
  ReachItsOrder();
  const InteractionMode elsewhere = InteractionMode::RedPolePlant;
  w.router().SetInteractionMode(elsewhere);
  lesson->StartTutorial();
  EXPECT_FALSE(lesson->EndCondition()());
  for (InteractionMode other : {InteractionMode::TreeCut, elsewhere,
                                c.mode == InteractionMode::BluePolePlant ? InteractionMode::YellowPolePlant
                                                                         : InteractionMode::BluePolePlant}) {
    w.router().SetInteractionMode(other);
    EXPECT_FALSE(lesson->EndCondition()());
  }
  w.router().SetInteractionMode(c.mode);
  EXPECT_TRUE(lesson->EndCondition()());
}

// The selected mode's button ignores presses, so a lesson waiting for a switch to the mode already in
// force would hover over a button that does nothing for the rest of the map.
TEST_P(ModeLesson, ItsModeAlreadyInForceWhenItStartsIsEnough) {
  const ModeCase& c = GetParam();
  ReachItsOrder();
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  w.router().SetInteractionMode(c.mode);
  lesson->StartTutorial();
  EXPECT_TRUE(lesson->EndCondition()());
}

TEST(YellowLesson, AMapJustLoadedIsInTheYellowMode) {
  LessonWorld w(LessonSetup{.map = 0});
  SelectYellowTutorial lesson(&w.zoom(), &w.orders(), &w.hand(), &w.panel(), &w.Find("UI/ModePanel/Yellow"));
  lesson.StartTutorial();
  EXPECT_TRUE(lesson.EndCondition()());
  SelectBluePoleTutorial blue(&w.zoom(), &w.orders(), &w.hand(), &w.panel(), &w.Find("UI/ModePanel/Blue"));
  blue.StartTutorial();
  EXPECT_FALSE(blue.EndCondition()());
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, ModeLesson,
    ::testing::Values(ModeCase{"Blue", 1, InteractionMode::BluePolePlant, "UI/ModePanel/Blue",
                               StringContainer::SelectBluePoleTutorialText, true},
                      ModeCase{"Yellow", 2, InteractionMode::YellowPolePlant, "UI/ModePanel/Yellow",
                               StringContainer::SelectYellowPoleTutorialText, false}),
    [](const auto& info) { return std::string(info.param.name); });

class AcrossRiverLesson : public ::testing::Test {
 protected:
  AcrossRiverLesson() {
    w.OfferFirstOrder();
    UIManager::InputEnabled.Raise(true);
  }
  std::unique_ptr<AcrossRiverTutorial> Make() {
    return std::make_unique<AcrossRiverTutorial>(
        &w.hand(), &w.orders(),
        std::vector<engine::Transform*>{&w.T("Tutorial/WayPoints/P0"), &w.T("Tutorial/WayPoints/P1")},
        &w.tutorialCam(), &w.defaultCam(), &w.T("Stations/Blue"), &w.mount(), &w.panel());
  }
  LessonWorld w{LessonSetup{.map = 0}};
};

TEST_F(AcrossRiverLesson, RunsThroughTheSecondOrder) {
  ASSERT_EQ(w.tutorialCam().StateMachine(), nullptr);
  auto lesson = Make();
  EXPECT_NE(w.tutorialCam().StateMachine(), nullptr);
  EXPECT_EQ(lesson->Delay(), 0.0f);
  EXPECT_FALSE(lesson->StartCondition()());
  w.CompleteCurrentOrder();
  EXPECT_TRUE(lesson->StartCondition()());
  EXPECT_FALSE(lesson->EndCondition()());
  w.CompleteCurrentOrder();
  EXPECT_TRUE(lesson->EndCondition()());
  EXPECT_TRUE(lesson->IsOvertaken());
}

TEST_F(AcrossRiverLesson, ShowsTheBlueStationForThreeSecondsThenWalksTheHandAcross) {
  auto lesson = Make();
  w.CompleteCurrentOrder();
  w.Steps(1);
  const double start = w.world().time().time;
  lesson->StartTutorial();
  EXPECT_TRUE(w.tutorialSurface().activeSelf());
  EXPECT_FALSE(w.defaultSurface().activeSelf());
  EXPECT_EQ(w.tutorialCam().CurrentTarget(), &w.T("Stations/Blue"));
  // Drags are not taken while the tutorial camera has the screen: nothing asks for one yet.
  EXPECT_EQ(w.Caption(), "");
  EXPECT_FALSE(w.handObject().activeSelf());
  // 180 frames later the game time is exactly 3 s past the start, which is not yet more than 3 s.
  for (int frame = 1; frame <= 180; ++frame) {
    w.Steps(1);
    lesson->Tick();
    ASSERT_TRUE(w.tutorialSurface().activeSelf()) << frame;
  }
  EXPECT_NEAR(w.world().time().time, start + 3.0, 1e-9);
  EXPECT_FALSE(w.handObject().activeSelf());
  w.Steps(1);
  lesson->Tick();
  EXPECT_FALSE(w.tutorialSurface().activeSelf());
  EXPECT_TRUE(w.defaultSurface().activeSelf());
  EXPECT_EQ(w.tutorialCam().CurrentTarget(), nullptr);
  ExpectNear(w.defaultCam().DragPos(), w.mount().position());
  EXPECT_TRUE(w.handObject().activeSelf());
  // The walk has begun at the first way point, heading for the second.
  const engine::Vec3 p0 = w.T("Tutorial/WayPoints/P0").position(),
                     p1 = w.T("Tutorial/WayPoints/P1").position();
  ExpectNear(w.T("Tutorial/Hand/WorldHand").position(), p0 + (p1 - p0) * (1.8f / 60.0f));
  EXPECT_EQ(w.Caption(), StringContainer::DragAcrossTheRiverTutorialText);

  w.CompleteCurrentOrder();
  lesson->EndTutorial();
  EXPECT_FALSE(w.handObject().activeSelf());
  EXPECT_EQ(w.Caption(), "");
  EXPECT_TRUE(w.defaultSurface().activeSelf());
  EXPECT_FALSE(w.tutorialSurface().activeSelf());
}

TEST_F(AcrossRiverLesson, AnOrderCompletedWithinTheThreeSecondsGivesTheCameraBack) {
  auto lesson = Make();
  w.CompleteCurrentOrder();
  lesson->StartTutorial();
  w.Steps(30);
  lesson->Tick();
  w.CompleteCurrentOrder();
  EXPECT_TRUE(lesson->EndCondition()());
  lesson->EndTutorial();
  EXPECT_TRUE(w.defaultSurface().activeSelf());
  EXPECT_FALSE(w.tutorialSurface().activeSelf());
  EXPECT_FALSE(w.handObject().activeSelf());
}

class YellowFromBlueLesson : public ::testing::Test {
 protected:
  YellowFromBlueLesson()
      : lesson(&w.hand(), &w.pool(), &w.orders(), &w.panel(), &w.T("Tutorial/WayPoints/P0")) {
    w.OfferFirstOrder();
    w.CompleteCurrentOrder();
    w.CompleteCurrentOrder();
    w.orders().BeginOrder();
    w.Steps(1);
  }
  engine::Vec3 Hand() { return w.T("Tutorial/Hand/WorldHand").position(); }
  engine::Vec3 Above(const std::string& house) {
    return w.T(house).position() + engine::Vec3(0.0f, 2.0f, 0.0f);
  }
  LessonWorld w{LessonSetup{.map = 0}};
  YellowFromBlueTutorial lesson;
};

TEST_F(YellowFromBlueLesson, WalksFromTheBluePoleToTheNextHouseStillToBePowered) {
  EXPECT_TRUE(lesson.StartCondition()());
  ElectricPole& pole = w.StandBluePole({6.0f, 0.0f, 1.0f});
  lesson.StartTutorial();
  EXPECT_FALSE(lesson.EndCondition()());
  ExpectNear(w.T("Tutorial/WayPoints/P0").position(), Above("Houses/House2"));
  EXPECT_EQ(lesson.WayPoints(),
            (std::vector<engine::Transform*>{&pole.transform(), &w.T("Tutorial/WayPoints/P0")}));
  lesson.Tick();
  EXPECT_TRUE(w.handObject().activeSelf());
  EXPECT_EQ(w.Caption(), StringContainer::AttachYellowToBlueTutorialText);
  const engine::Vec3 firstStep =
      pole.transform().position() + (Above("Houses/House2") - pole.transform().position()) * (1.8f / 60.0f);
  ExpectNear(Hand(), firstStep);
  w.Steps(10);

  // The first house is powered: the walk starts again from the pole, towards the second house.
  w.Find("Houses/House2").GetComponent<Building>()->PowerBuilding(false);
  ExpectNear(w.T("Tutorial/WayPoints/P0").position(), Above("Houses/House3"));
  ExpectNear(Hand(), pole.transform().position() +
                         (Above("Houses/House3") - pole.transform().position()) * (1.8f / 60.0f));
  w.Steps(10);
  const engine::Vec3 walking = Hand();

  // The second as well: no target is left and the walk goes on as it was until the order ends the lesson.
  w.Find("Houses/House3").GetComponent<Building>()->PowerBuilding(false);
  ExpectNear(w.T("Tutorial/WayPoints/P0").position(), Above("Houses/House3"));
  ExpectNear(Hand(), walking);
  EXPECT_TRUE(lesson.EndCondition()());
  lesson.EndTutorial();
  EXPECT_FALSE(w.handObject().activeSelf());
  EXPECT_EQ(w.Caption(), "");
  // No longer listening to the orders.
  w.T("Tutorial/WayPoints/P0").SetPosition(engine::Vec3(0.0f));
  w.orders().OrderUpdated.Raise(OrderData{});
  ExpectNear(w.T("Tutorial/WayPoints/P0").position(), engine::Vec3(0.0f));
}

TEST_F(YellowFromBlueLesson, WithoutAStandingBluePoleItEndsAsItStarts) {
  ElectricPole& pole = w.StandBluePole({6.0f, 0.0f, 1.0f});
  pole.object().SetActive(false);  // removed before the lesson
  lesson.StartTutorial();
  EXPECT_TRUE(lesson.EndCondition()());
  lesson.Tick();
  lesson.EndTutorial();
  EXPECT_FALSE(w.handObject().activeSelf());
  EXPECT_EQ(w.Caption(), "");
  EXPECT_EQ(w.world().routines().Count(), 0u);
}

TEST(SecondMapTutorial, QueuesItsFourLessonsInOrder) {
  const std::vector<std::string> names{"SelectBluePoleTutorial", "AcrossRiverTutorial",
                                       "SelectYellowTutorial", "YellowFromBlueTutorial", "none"};
  for (int skipped = 0; skipped <= 4; ++skipped) {
    LessonWorld w(LessonSetup{.map = 2});
    w.tutorial().Init(skipped);
    EXPECT_EQ(w.Current(), names[static_cast<std::size_t>(skipped)]) << skipped;
  }
}

TEST(SecondMapTutorial, SkippingTheBlueLessonShowsTheBlueButton) {
  LessonWorld w(LessonSetup{.map = 2});
  w.Find("UI/ModePanel/Blue").SetActive(false);
  w.tutorial().Init(1);
  EXPECT_TRUE(w.Find("UI/ModePanel/Blue").activeSelf());
  EXPECT_TRUE(w.defaultSurface().activeSelf());
}

TEST(SecondMapTutorial, ASceneWithoutWayPointsFailsToLoad) {
  EXPECT_THROW(LessonWorld(LessonSetup{.map = 2, .withoutFields = {"_wayPoints"}}), engine::SceneDataError);
}

// A game restarted after the second order's completion finds the count saved at that completion: the
// blue lesson finished, the river lesson not yet seen to end.
TEST(SecondMapTutorial, ARestartAfterTheSecondOrderPassesOverTheRiverLesson) {
  LessonWorld w(LessonSetup{.map = 2});
  std::vector<std::int32_t> counts;
  engine::Lifetime listener;
  w.tutorial().FinishedCountChanged.Subscribe(listener, [&](std::int32_t n) { counts.push_back(n); });
  w.Steps(90);
  w.OfferFirstOrder();
  w.CompleteCurrentOrder();
  w.CompleteCurrentOrder();
  w.SetZoom(50.0f);
  w.tutorial().Init(1);
  ASSERT_EQ(w.Current(), "AcrossRiverTutorial");
  w.Steps(1);
  EXPECT_EQ(w.Current(), "SelectYellowTutorial");
  EXPECT_EQ(counts, (std::vector<std::int32_t>{2}));
  EXPECT_TRUE(w.defaultSurface().activeSelf());
  EXPECT_FALSE(w.tutorialSurface().activeSelf());
  // Nothing of the river lesson was shown, so the yellow lesson need not wait a second after it; the
  // reloaded map is in the yellow mode already, so that lesson is done as it starts.
  w.Steps(1);
  EXPECT_EQ(counts, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(w.Current(), "YellowFromBlueTutorial");
  // No blue pole stands in this map: the last lesson ends as it starts.
  w.Steps(1);
  EXPECT_EQ(counts, (std::vector<std::int32_t>{2, 3, 4}));
  EXPECT_EQ(w.Current(), "none");
}

}  // namespace
}  // namespace game::tutorial_test
