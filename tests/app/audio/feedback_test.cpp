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
        CueCase{"event", "ElectricPole.LastPolePlacedOnGround", {Sound::kPolePutDown}, Buzz::kShort},
        CueCase{"event", "MoneyStats.PlayerPayed", {Sound::kCoins}, Buzz::kNone},
        CueCase{"event", "OrderController.AllOrdersCompleted", {Sound::kWin}, Buzz::kNone},
        CueCase{"event", "MoneyStats.RunOutOfMoney", {Sound::kLose}, Buzz::kDouble},
        // Records the player neither hears nor feels.
        CueCase{"event", "MoneyStats.MoneyCountUpdated", {}, Buzz::kNone},
        CueCase{"file", "write", {}, Buzz::kNone},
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

TEST(Feedback, WorksWithoutAnAudioDeviceOrAMotor) {
  Feedback feedback(nullptr, {});
  feedback.OnRecord("event", "MoneyStats.RunOutOfMoney", nlohmann::json::object());
  SUCCEED();
}

}  // namespace
}  // namespace audio
