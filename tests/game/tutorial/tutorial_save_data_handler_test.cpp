// The tutorial's save handler: it starts the controller with the slot's count, follows the count the
// controller announces, and puts it into the record only when an order is completed.
#include "game/persistence/tutorial_save_data_handler.h"

#include <gtest/gtest.h>

#include "engine/platform/storage.h"
#include "game/persistence/save_load_handler.h"
#include "lesson_world.h"

namespace game::tutorial_test {
namespace {

TutorialSaveDataHandler& Handler(LessonWorld& w) {
  return *w.Find("Tutorial").GetComponent<TutorialSaveDataHandler>();
}

TEST(TutorialSaveDataHandler, StartsTheControllerWithTheSavedCountOfItsSlot) {
  LessonWorld w(LessonSetup{.map = 2, .saveHandler = true});
  SaveData& record = AbstractSaveDataHandler::RunData(w.world());
  record.SetFinishedTutorials(0, 4);
  record.SetFinishedTutorials(1, 2);
  Handler(w).Init(2);
  EXPECT_EQ(Handler(w).Controller(), &w.tutorial());
  EXPECT_EQ(Handler(w).FinishedCount(), 2);
  EXPECT_EQ(w.tutorial().FinishedCount(), 2);
  EXPECT_EQ(w.Current(), "SelectYellowTutorial");
}

TEST(TutorialSaveDataHandler, AFreshSlotStartsFromTheFirstLesson) {
  LessonWorld w(LessonSetup{.saveHandler = true});
  Handler(w).Init(1);
  EXPECT_EQ(w.tutorial().FinishedCount(), 0);
  EXPECT_EQ(w.Current(), "CameraMoveAroundTutorial");
}

TEST(TutorialSaveDataHandler, TheLatestCountReachesTheRecordAtTheNextCompletedOrder) {
  LessonWorld w(LessonSetup{.saveHandler = true});
  AbstractSaveDataHandler::RunData(w.world()).SetFinishedTutorials(0, 2);
  Handler(w).Init(1);
  w.OfferFirstOrder();
  ASSERT_EQ(w.Current(), "PlacePoleTutorial");
  // The place-pole lesson: close enough, then a line planted from the station.
  w.SetZoom(10.0f, 5.0f, 12.0f);
  w.Steps(62);
  ASSERT_TRUE(w.tutorial().TutorStarted());
  ElectricStation& station = w.station("Yellow");
  station.BeginInteract({InteractionMode::YellowPolePlant, station.transform().position()});
  station.ContinueInteract({InteractionMode::YellowPolePlant, engine::Vec3(0.0f, 0.0f, 0.5f)});
  station.EndInteract({InteractionMode::YellowPolePlant, engine::Vec3(0.0f)});
  w.Steps(1);
  EXPECT_EQ(w.tutorial().FinishedCount(), 3);
  EXPECT_EQ(Handler(w).FinishedCount(), 3);
  SaveData& record = *AbstractSaveDataHandler::Data(w.world());
  EXPECT_EQ(record.GetTutorialData(0), 2) << "nothing is written when the count changes";
  EXPECT_FALSE(w.world().storage().Exists(SaveLoadHandler::kFileName));
  w.CompleteCurrentOrder(false);
  // Copied into the record; the save manager writes the file once every handler has copied its part.
  EXPECT_EQ(record.GetTutorialData(0), 3);
}

TEST(TutorialSaveDataHandler, WithoutAControllerItRestoresNothingAndKeepsTheSlot) {
  LessonWorld w(LessonSetup{.map = 0, .saveHandler = true});
  AbstractSaveDataHandler::RunData(w.world()).SetFinishedTutorials(0, 3);
  Handler(w).Init(1);
  EXPECT_EQ(Handler(w).Controller(), nullptr);
  w.OfferFirstOrder();
  w.CompleteCurrentOrder(false);
  EXPECT_EQ(AbstractSaveDataHandler::Data(w.world())->GetTutorialData(0), 3);
}

}  // namespace
}  // namespace game::tutorial_test
