/*
 * Shows and flips two on/off preferences and guards the start-over action behind a confirmation
 * object. The preferences store is the one source of truth: no copy is kept here, and the labels
 * are rewritten from it on enable, on opening and after each toggle. Other code learns of a toggle
 * through the static Changed event.
 */
#include "game/ui/settings_panel.h"

#include "engine/platform/prefs.h"
#include "engine/registry/component_registry.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/persistence/save_data_manager.h"

namespace game {

void SettingsPanel::Register(engine::ComponentRegistry& registry) {
  registry.Register<SettingsPanel>("SettingsPanel")
      .Field("_panel", &SettingsPanel::_panel)
      .Field("_confirmation", &SettingsPanel::_confirmation)
      .Field("_soundLabel", &SettingsPanel::_soundLabel)
      .Field("_vibrationLabel", &SettingsPanel::_vibrationLabel)
      .Field("_saveDataManager", &SettingsPanel::_saveDataManager)
      .Operation("Open", &SettingsPanel::Open)
      .Operation("Close", &SettingsPanel::Close)
      .Operation("ToggleSound", &SettingsPanel::ToggleSound)
      .Operation("ToggleVibration", &SettingsPanel::ToggleVibration)
      .Operation("AskStartOver", &SettingsPanel::AskStartOver)
      .Operation("CancelStartOver", &SettingsPanel::CancelStartOver)
      .Operation("ConfirmStartOver", &SettingsPanel::ConfirmStartOver);
}

bool SettingsPanel::SoundOn(const engine::Prefs& prefs) { return prefs.GetInt(kSoundKey, 1) != 0; }
bool SettingsPanel::VibrationOn(const engine::Prefs& prefs) { return prefs.GetInt(kVibrationKey, 1) != 0; }

// The store may have changed while this component was disabled, so the labels are read afresh.
void SettingsPanel::OnEnable() { ShowState(); }

void SettingsPanel::Open() {
  ShowState();
  // A confirmation left active from earlier is hidden before the panel appears, so opening starts
  // without the question.
  if (_confirmation) _confirmation->SetActive(false);
  if (_panel) _panel->SetActive(true);
}

void SettingsPanel::Close() {
  if (_confirmation) _confirmation->SetActive(false);
  if (_panel) _panel->SetActive(false);
}

void SettingsPanel::ToggleSound() { Toggle(kSoundKey); }
void SettingsPanel::ToggleVibration() { Toggle(kVibrationKey); }

void SettingsPanel::Toggle(const char* key) {
  engine::Prefs& prefs = world().prefs();
  // A missing key reads as 1, so the first toggle on an empty store writes 0. A stored value other
  // than 0 counts as on and also turns into 0.
  prefs.SetInt(key, prefs.GetInt(key, 1) != 0 ? 0 : 1);
  ShowState();
  // Both states are read back after the write and sent together, whichever one changed: turning
  // sound off while vibration is on raises (0, 1).
  Changed.Raise(SoundOn(prefs) ? 1 : 0, VibrationOn(prefs) ? 1 : 0);
}

void SettingsPanel::ShowState() {
  const engine::Prefs& prefs = world().prefs();
  if (_soundLabel) _soundLabel->SetText(SoundOn(prefs) ? "SOUND: ON" : "SOUND: OFF");
  if (_vibrationLabel) _vibrationLabel->SetText(VibrationOn(prefs) ? "VIBRATION: ON" : "VIBRATION: OFF");
}

void SettingsPanel::AskStartOver() {
  if (_confirmation) _confirmation->SetActive(true);
}

void SettingsPanel::CancelStartOver() {
  if (_confirmation) _confirmation->SetActive(false);
}

void SettingsPanel::ConfirmStartOver() {
  // The panel and its question are hidden before the save manager acts; without a manager,
  // confirming just closes them.
  Close();
  if (_saveDataManager) _saveDataManager->StartOver();
}

}  // namespace game
