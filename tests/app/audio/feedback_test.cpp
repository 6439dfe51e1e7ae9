/*
 * Checks the table that ties events to sounds and buzzes, and the Feedback layer that plays its
 * rows. The tests raise events directly or through objects in a small test world, then read what
 * came out: the rows given to the cue observer, the buzzes given to the callback and the voices
 * active in the mixer. A layer built without a mixer still reports its cues, so some tests need no
 * sound at all.
 */
#include "app/audio/feedback.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/audio/mixer.h"
#include "engine/ui/button.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/network/interaction_controller.h"
#include "game/network/move_refusal.h"
#include "game/ui/settings_panel.h"
#include "support/test_world.h"

namespace audio {
namespace {

using testing_support::TestWorld;

// Each row names its event once and listens one way; together the rows make every sound heard.
TEST(CueTable, EveryRowIsOneEventAndEverySoundIsHeard) {
  std::set<std::string> events;
  std::vector<bool> heard(static_cast<std::size_t>(Sound::kCount), false);
  for (const CueBinding& row : CueTable()) {
    // This must stop the test, because the next line builds a std::string from the pointer and
    // null is not allowed there.
    ASSERT_NE(row.event, nullptr);
    EXPECT_TRUE(events.insert(row.event).second) << row.event << " twice";
    // Exactly one of the two listeners may be set: a row with both fails here, and so does a row
    // with none.
    EXPECT_NE(static_cast<bool>(row.listen), static_cast<bool>(row.listenInScene)) << row.event;
    // A row may have only sounds or only a buzz, but one with neither would do nothing.
    EXPECT_TRUE(!row.cue.sounds.empty() || row.cue.buzz != Buzz::kNone) << row.event;
    for (const CueSound& s : row.cue.sounds) heard[static_cast<std::size_t>(s.sound)] = true;
  }
  for (int i = 0; i < static_cast<int>(Sound::kCount); ++i)
    EXPECT_TRUE(heard[i]) << SoundName(static_cast<Sound>(i));
}

const CueBinding& RowOf(const char* event) {
  for (const CueBinding& row : CueTable())
    if (std::string(row.event) == event) return row;
  // A missing row throws, so the test that asked for it fails instead of going on with a wrong
  // row.
  throw std::runtime_error(std::string("no row for ") + event);
}

TEST(Feedback, PlaysTheCueOfAGameEventAndFollowsTheSettingsPanel) {
  TestWorld w({nullptr});
  Mixer mixer(48000);
  // Both lists are declared before the layer whose callbacks write to them, so they outlive it.
  std::vector<Buzz> buzzes;
  std::vector<std::string> cues;
  Feedback feedback(&mixer, [&](Buzz b) { buzzes.push_back(b); });
  feedback.SetCueObserver([&](const CueBinding& row) { cues.push_back(row.event); });
  feedback.Listen(w.world());

  game::InteractionController::MoveRefused.Raise(game::InteractionController::kNoRoom);
  EXPECT_EQ(cues, std::vector<std::string>{game::InteractionController::MoveRefused.traceName()});
  // The expected count comes from the row itself, one voice for each sound, so giving the cue more
  // sounds does not break the test.
  EXPECT_EQ(mixer.activeVoices(),
            static_cast<int>(RowOf(game::InteractionController::MoveRefused.traceName()).cue.sounds.size()));
  EXPECT_EQ(buzzes, std::vector<Buzz>{Buzz::kDouble});

  // Sound off, vibration on, as the panel announces it.
  game::SettingsPanel::Changed.Raise(0, 1);
  EXPECT_FALSE(feedback.soundOn());
  EXPECT_TRUE(feedback.vibrationOn());
  EXPECT_TRUE(mixer.muted());
  EXPECT_EQ(mixer.activeVoices(), 0) << "turning sound off also silences what was playing";
  // Muted, the second refusal starts no voice but still buzzes, which makes two buzzes.
  game::InteractionController::MoveRefused.Raise(game::InteractionController::kNoMoney);
  EXPECT_EQ(mixer.activeVoices(), 0);
  EXPECT_EQ(buzzes.size(), 2u);
  // Now the other way round: the click is heard as one voice, and the buzz count stays at 2.
  game::SettingsPanel::Changed.Raise(1, 0);
  engine::Button::Clicked.Raise("UI/Some/Button");
  EXPECT_EQ(mixer.activeVoices(), 1);
  EXPECT_EQ(buzzes.size(), 2u);
  // Two refusals and one click make three, counting the refusal raised while the sound was off.
  EXPECT_EQ(cues.size(), 3u) << "the observer sees every cue, heard or not";
}

// The events of a map's objects are heard for the scenes loaded before the layer listens and for those
// that come alive later, hidden objects included; once the layer is gone nothing reaches it.
TEST(Feedback, HearsTheObjectsOfEveryLoadedSceneUntilItGoes) {
  std::vector<game::Building*> buildings;
  // One builder serves both scenes, and each load adds its building to the shared list. The house
  // is switched off before it gets the component, so the layer has to find buildings on inactive
  // objects.
  auto scene = [&](engine::Scene& s) {
    engine::Object* house = s.CreateRoot("House");
    house->SetActive(false);
    buildings.push_back(house->AddComponent<game::Building>());
  };
  TestWorld w({scene, scene});
  // This scene is there before Listen and the other is loaded after it, which covers both ways a
  // building can reach the layer.
  w->scenes().LoadSceneNow(0);
  std::vector<std::string> cues;
  // Held by pointer so that the layer can be destroyed in mid-test while the world lives on.
  auto feedback = std::make_unique<Feedback>(nullptr, nullptr);
  feedback->SetCueObserver([&](const CueBinding& row) { cues.push_back(row.event); });
  feedback->Listen(w.world());
  w->scenes().LoadSceneAdditiveAsync(1);
  w.Steps(1);
  // Stops the test unless both scenes were built; with only one building the loop below would
  // prove half the case.
  ASSERT_EQ(buildings.size(), 2u);
  for (game::Building* b : buildings) {
    b->object().SetActive(true);
    b->PowerBuilding(false);
  }
  EXPECT_EQ(cues, (std::vector<std::string>(2, game::Building::kBuildingPoweredName)));

  // With the layer gone, both a process-wide event and a newly loaded scene must leave the count
  // at 2.
  feedback.reset();
  game::InteractionController::MoveRefused.Raise(game::InteractionController::kNoRoom);
  w->scenes().LoadSceneAdditiveAsync(1);
  w.Steps(1);
  EXPECT_EQ(cues.size(), 2u);
}

// A press that starts nothing answers with a soft knock; too little money buzzes through MoveRefused
// already, and a drag's or a release's reason is only shown.
TEST(Feedback, ADeadPressKnocksSoftlyAndOnlyAtAPress) {
  TestWorld w({nullptr});
  // Keeps the rows themselves, not their names, because the test looks into the cue. They are read
  // after the observer has returned, so the rows must stay in place.
  std::vector<const CueBinding*> cues;
  std::vector<Buzz> buzzes;
  Feedback feedback(nullptr, [&](Buzz b) { buzzes.push_back(b); });
  feedback.SetCueObserver([&](const CueBinding& row) { cues.push_back(&row); });
  feedback.Listen(w.world());
  using game::RefusalPhase;
  using game::RefusalReason;
  auto explain = [](RefusalReason reason, RefusalPhase phase) {
    game::MoveRefusal::Explained.Raise(game::RefusalNotice{reason, phase, {}});
  };
  explain(RefusalReason::kStationUsed, RefusalPhase::kPress);
  // The size checks come first, since indexing an empty vector is undefined.
  ASSERT_EQ(cues.size(), 1u);
  ASSERT_EQ(cues[0]->cue.sounds.size(), 1u);
  EXPECT_EQ(cues[0]->cue.sounds[0].sound, Sound::kDeadPress);
  EXPECT_LT(cues[0]->cue.sounds[0].gain, 0.5f);
  EXPECT_TRUE(buzzes.empty());
  // Only Explained is raised here, never MoveRefused, so even the money case must add no cue: the
  // count stays at the 1 from the first press.
  explain(RefusalReason::kNoMoney, RefusalPhase::kPress);
  explain(RefusalReason::kRock, RefusalPhase::kDrag);
  explain(RefusalReason::kTree, RefusalPhase::kRelease);
  EXPECT_EQ(cues.size(), 1u);
}

TEST(Feedback, WorksWithoutAnAudioDeviceOrAMotor) {
  TestWorld w({nullptr});
  Feedback feedback(nullptr, {});
  feedback.Listen(w.world());
  engine::Button::Clicked.Raise("UI/Some/Button");
  // Plays a row directly, without its event. Reaching the end without a crash or an exception is
  // the whole check.
  feedback.Play(RowOf(game::MoneyStats::RunOutOfMoney.traceName()));
  SUCCEED();
}

}  // namespace
}  // namespace audio
