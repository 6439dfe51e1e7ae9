#include "app/audio/feedback.h"

#include "app/audio/mixer.h"

namespace audio {

namespace {

// A press that started nothing, told with its reason: {"args": [{"phase": "press", "reason": ...}]}.
// Too little money already buzzes through MoveRefused.
// A dead press is told, not scolded: far quieter than the refused buzz, and no vibration.
constexpr float kDeadPressGain = 0.3f;

bool IsDeadPress(const nlohmann::json& data) {
  const nlohmann::json* args = data.is_object() && data.contains("args") ? &data["args"] : nullptr;
  if (!args || !args->is_array() || args->empty() || !(*args)[0].is_object()) return false;
  const nlohmann::json& notice = (*args)[0];
  return notice.value("phase", "") == "press" && notice.value("reason", "") != "no_money";
}

}  // namespace

Cue CueFor(std::string_view kind, std::string_view name, const nlohmann::json& data) {
  if (kind != "event") return {};
  if (name == "MoveRefusal.Explained") return IsDeadPress(data) ? Cue{{{Sound::kDeadPress, 0.0f, kDeadPressGain}}, Buzz::kNone} : Cue{};
  // A house coming on: the wire snaps onto it, then it hums.
  if (name == "Building.BuildingPowered")
    return {{{Sound::kWireSnap}, {Sound::kHousePowered, 0.08f}}, Buzz::kShort};
  if (name == "ElectricPole.PolePickedUp") return {{{Sound::kPolePickUp}}, Buzz::kNone};
  if (name == "ElectricPole.PolePlaced") return {{{Sound::kPolePutDown}}, Buzz::kShort};
  if (name == "InteractionController.MoveRefused") return {{{Sound::kRefused}}, Buzz::kDouble};
  if (name == "InteractiveTree.TreeCut") return {{{Sound::kChainsaw}}, Buzz::kNone};
  // The fall's whoosh starts late enough for its thump to land with the crown, a second after the cut.
  if (name == "TreeBranches.FallStarted") return {{{Sound::kTreeFall, 0.3f}}, Buzz::kNone};
  if (name == "Button.Clicked") return {{{Sound::kButtonTap}}, Buzz::kNone};
  // The reward's coins come a little after the hum that earned them.
  if (name == "MoneyStats.PlayerPayed") return {{{Sound::kCoins, 0.25f}}, Buzz::kNone};
  if (name == "OrderController.AllOrdersCompleted") return {{{Sound::kWin, 0.4f}}, Buzz::kNone};
  if (name == "MoneyStats.RunOutOfMoney") return {{{Sound::kLose}}, Buzz::kDouble};
  return {};
}

Feedback::Feedback(Mixer* mixer, std::function<void(Buzz)> vibrate)
    : mixer_(mixer), vibrate_(std::move(vibrate)) {}

void Feedback::SetMixer(Mixer* mixer) {
  mixer_ = mixer;
  SetSoundOn(soundOn_);
}

void Feedback::SetSoundOn(bool on) {
  soundOn_ = on;
  if (mixer_) mixer_->SetMuted(!on);
}

void Feedback::SetVibrationOn(bool on) { vibrationOn_ = on; }

void Feedback::OnRecord(std::string_view kind, std::string_view name, const nlohmann::json& data) {
  if (kind == "event" && name == kSettingsChanged) {
    // The settings panel's switches as they now stand: sound, vibration (1 on, 0 off).
    const nlohmann::json* args = data.contains("args") ? &data["args"] : nullptr;
    if (args && args->is_array() && args->size() == 2 && (*args)[0].is_number_integer() &&
        (*args)[1].is_number_integer()) {
      SetSoundOn((*args)[0].get<int>() != 0);
      SetVibrationOn((*args)[1].get<int>() != 0);
    }
    return;
  }
  Cue cue = CueFor(kind, name, data);
  if (cue.empty()) return;
  if (soundOn_ && mixer_)
    for (const CueSound& s : cue.sounds) mixer_->Play(s.sound, s.gain, s.delay);
  if (vibrationOn_ && vibrate_ && cue.buzz != Buzz::kNone) vibrate_(cue.buzz);
}

}  // namespace audio
