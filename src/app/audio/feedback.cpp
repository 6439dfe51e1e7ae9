#include "app/audio/feedback.h"

#include "app/audio/mixer.h"

namespace audio {

Cue CueFor(std::string_view kind, std::string_view name, const nlohmann::json& /*data*/) {
  if (kind != "event") return {};
  // A house coming on: the wire snaps onto it, then it hums.
  if (name == "Building.BuildingPowered") return {{{Sound::kWireSnap}, {Sound::kHousePowered, 0.08f}}, Buzz::kShort};
  if (name == "ElectricPole.LastPolePlacedOnGround") return {{{Sound::kPolePutDown}}, Buzz::kShort};
  if (name == "MoneyStats.PlayerPayed") return {{{Sound::kCoins, 0.25f}}, Buzz::kNone};
  if (name == "OrderController.AllOrdersCompleted") return {{{Sound::kWin, 0.4f}}, Buzz::kNone};
  if (name == "MoneyStats.RunOutOfMoney") return {{{Sound::kLose}}, Buzz::kDouble};
  return {};
}

Feedback::Feedback(Mixer* mixer, std::function<void(Buzz)> vibrate)
    : mixer_(mixer), vibrate_(std::move(vibrate)) {}

void Feedback::SetSoundOn(bool on) {
  soundOn_ = on;
  if (mixer_) mixer_->SetMuted(!on);
}

void Feedback::SetVibrationOn(bool on) { vibrationOn_ = on; }

void Feedback::OnRecord(std::string_view kind, std::string_view name, const nlohmann::json& data) {
  Cue cue = CueFor(kind, name, data);
  if (cue.empty()) return;
  if (soundOn_ && mixer_)
    for (const CueSound& s : cue.sounds) mixer_->Play(s.sound, 1.0f, s.delay);
  if (vibrationOn_ && vibrate_ && cue.buzz != Buzz::kNone) vibrate_(cue.buzz);
}

}  // namespace audio
