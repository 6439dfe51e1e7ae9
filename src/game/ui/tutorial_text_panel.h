#pragma once
// The caption panel that the tutorial lessons show and hide with their texts.
#include <string>

#include "engine/core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace engine {
class ComponentRegistry;
class Object;
}  // namespace engine

namespace game {

class TutorialTextPanel : public engine::Component {
 public:
  /// Shows the panel with `text`; nothing when the panel has no text widget.
  void ShowText(const std::string& text);
  /// Hides the panel.
  void HideText();

  /// The caption widget, or null.
  engine::Text* text() const { return _text.get(); }

  /// Registers "TutorialTextPanel" with its scene field `_panel` and the operation HideText.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  /// Takes the first Text on its object or below it and hides the panel.
  void Awake() override;

 private:
  engine::Handle<engine::Text> _text;
  engine::Object* _panel = nullptr;
};

}  // namespace game
