#include "app/audio/feedback.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/audio/mixer.h"

namespace audio {
namespace {

struct CueCase {
  const char* kind;
  const char* name;
  std::vector<Sound> sounds;
  Buzz buzz;
};

class CueTable : public testing::TestWithParam<CueCase> {};

// The trace record of a press that started nothing, for `reason`.
nlohmann::json DeadPress(const char* reason) {
  return {{"args", nlohmann::json::array({{{"reason", reason}, {"phase", "press"}, {"at", {0, 0, 0}}}})}};
}

TEST_P(CueTable, TurnsTheGamesRecordsIntoSoundsAndBuzzes) {
  const CueCase& c = GetParam();
  Cue cue = CueFor(c.kind, c.name, nlohmann::json::object());
  std::vector<Sound> sounds;
  for (const CueSound& s : cue.sounds) sounds.push_back(s.sound);
  EXPECT_EQ(sounds, c.sounds);
  EXPECT_EQ(cue.buzz, c.buzz);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CueTable,
    testing::Values(
        CueCase{"event", "Building.BuildingPowered", {Sound::kWireSnap, Sound::kHousePowered}, Buzz::kShort},
        CueCase{"event", "MoneyStats.PlayerPayed", {Sound::kCoins}, Buzz::kNone},
        CueCase{"event", "OrderController.AllOrdersCompleted", {Sound::kWin}, Buzz::kNone},
        CueCase{"event", "MoneyStats.RunOutOfMoney", {Sound::kLose}, Buzz::kDouble},
        CueCase{"event", "ElectricPole.PolePickedUp", {Sound::kPolePickUp}, Buzz::kNone},
        CueCase{"event", "ElectricPole.PolePlaced", {Sound::kPolePutDown}, Buzz::kShort},
        CueCase{"event", "InteractionController.MoveRefused", {Sound::kRefused}, Buzz::kDouble},
        CueCase{"event", "InteractiveTree.TreeCut", {Sound::kChainsaw}, Buzz::kNone},
        CueCase{"event", "TreeBranches.FallStarted", {Sound::kTreeFall}, Buzz::kNone},
        CueCase{"event", "Button.Clicked", {Sound::kButtonTap}, Buzz::kNone},
        // Records the player neither hears nor feels.
        CueCase{"event", "MoneyStats.MoneyCountUpdated", {}, Buzz::kNone},
        // Also placed on the ground, so PolePlaced already sounds for it.
        CueCase{"event", "ElectricPole.LastPolePlacedOnGround", {}, Buzz::kNone},
        CueCase{"event", "SettingsPanel.Changed", {}, Buzz::kNone}, CueCase{"file", "write", {}, Buzz::kNone},
        CueCase{"scene", "Building.BuildingPowered", {}, Buzz::kNone}));

TEST(Feedback, SoundAndVibrationEachTurnOff) {
  Mixer mixer(48000);
  std::vector<Buzz> buzzes;
  Feedback feedback(&mixer, [&](Buzz b) { buzzes.push_back(b); });
  auto powered = [&] { feedback.OnRecord("event", "Building.BuildingPowered", nlohmann::json::object()); };

  powered();
  EXPECT_EQ(mixer.activeVoices(), 2);
  EXPECT_EQ(buzzes, std::vector<Buzz>{Buzz::kShort});

  feedback.SetSoundOn(false);
  feedback.SetVibrationOn(false);
  powered();
  EXPECT_EQ(mixer.activeVoices(), 0);  // turning sound off also silences what was playing
  EXPECT_EQ(buzzes.size(), 1u);

  feedback.SetVibrationOn(true);
  powered();
  EXPECT_EQ(mixer.activeVoices(), 0);
  EXPECT_EQ(buzzes.size(), 2u);
}

// Every effect answers some record of the game: none is made and never heard.
TEST(CueTable, EverySoundIsHeard) {
  const char* names[] = {"Building.BuildingPowered",
                         "ElectricPole.PolePickedUp",
                         "ElectricPole.PolePlaced",
                         "InteractionController.MoveRefused",
                         "InteractiveTree.TreeCut",
                         "TreeBranches.FallStarted",
                         "Button.Clicked",
                         "MoneyStats.PlayerPayed",
                         "OrderController.AllOrdersCompleted",
                         "MoneyStats.RunOutOfMoney"};
  std::vector<bool> heard(static_cast<std::size_t>(Sound::kCount), false);
  for (const char* name : names)
    for (const CueSound& s : CueFor("event", name, nlohmann::json::object()).sounds)
      heard[static_cast<std::size_t>(s.sound)] = true;
  for (const CueSound& s : CueFor("event", "MoveRefusal.Explained", DeadPress("station_used")).sounds)
    heard[static_cast<std::size_t>(s.sound)] = true;
  for (int i = 0; i < static_cast<int>(Sound::kCount); ++i)
    EXPECT_TRUE(heard[i]) << SoundName(static_cast<Sound>(i));
}

// A press that starts nothing answers with a soft knock; too little money buzzes through MoveRefused
// already, and a drag's or a release's reason is only shown.
TEST(CueTable, ADeadPressKnocksSoftlyAndOnlyOnce) {
  Cue used = CueFor("event", "MoveRefusal.Explained", DeadPress("station_used"));
  ASSERT_EQ(used.sounds.size(), 1u);
  EXPECT_EQ(used.sounds[0].sound, Sound::kDeadPress);
  EXPECT_LT(used.sounds[0].gain, 0.5f);
  EXPECT_EQ(used.buzz, Buzz::kNone);
  EXPECT_TRUE(CueFor("event", "MoveRefusal.Explained", DeadPress("no_money")).empty());
  nlohmann::json drag = DeadPress("rock");
  drag["args"][0]["phase"] = "drag";
  EXPECT_TRUE(CueFor("event", "MoveRefusal.Explained", drag).empty());
  EXPECT_TRUE(CueFor("event", "MoveRefusal.Explained", nlohmann::json::object()).empty());
}

TEST(Feedback, FollowsTheSettingsPanel) {
  Mixer mixer(48000);
  int buzzes = 0;
  Feedback feedback(&mixer, [&](Buzz) { ++buzzes; });
  auto settings = [&](nlohmann::json args) {
    feedback.OnRecord("event", "SettingsPanel.Changed", {{"args", args}});
  };
  settings({0, 1});
  EXPECT_FALSE(feedback.soundOn());
  EXPECT_TRUE(feedback.vibrationOn());
  EXPECT_TRUE(mixer.muted());
  settings({1, 0});
  EXPECT_TRUE(feedback.soundOn());
  EXPECT_FALSE(feedback.vibrationOn());
  settings({"x", 1});  // a record of another shape changes nothing
  EXPECT_FALSE(feedback.vibrationOn());
  feedback.OnRecord("event", "InteractionController.MoveRefused", {{"args", {"no_room"}}});
  EXPECT_EQ(mixer.activeVoices(), 1);
  EXPECT_EQ(buzzes, 0);
}

TEST(Feedback, WorksWithoutAnAudioDeviceOrAMotor) {
  Feedback feedback(nullptr, {});
  feedback.OnRecord("event", "MoneyStats.RunOutOfMoney", nlohmann::json::object());
  SUCCEED();
}

}  // namespace
}  // namespace audio
