#pragma once
// The settings panel of a map: sound on or off, vibration on or off, and starting the game over after a
// confirmation. The two switches are kept in the preferences store; the game itself neither plays nor
// vibrates, so a change is announced (Changed) and the front-ends' feedback layer applies it.
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
class Object;
class Prefs;
class Text;
}  // namespace engine

namespace game {

class SaveDataManager;

class SettingsPanel : public engine::Component {
 public:
  /// Preference keys: 1 on (also when missing), 0 off.
  static constexpr const char* kSoundKey = "settings.sound";
  static constexpr const char* kVibrationKey = "settings.vibration";
  /// Process-wide: the switches as they now stand (sound, vibration; 1 on, 0 off), after every change.
  static inline engine::Event<int, int> Changed{"SettingsPanel.Changed"};

  static bool SoundOn(const engine::Prefs& prefs);
  static bool VibrationOn(const engine::Prefs& prefs);

  // Button operations.
  void Open();
  void Close();
  void ToggleSound();
  void ToggleVibration();
  /// Shows the confirmation; nothing is cleared yet.
  void AskStartOver();
  void CancelStartOver();
  /// Clears the progress through the save manager and goes back to map 1.
  void ConfirmStartOver();

  /// Registers "SettingsPanel", its scene fields and its operations.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void OnEnable() override;

 private:
  void Toggle(const char* key);
  void ShowState();

  // Set in the scene (not owned).
  engine::Object* _panel = nullptr;
  engine::Object* _confirmation = nullptr;
  engine::Text* _soundLabel = nullptr;
  engine::Text* _vibrationLabel = nullptr;
  SaveDataManager* _saveDataManager = nullptr;
};

}  // namespace game
