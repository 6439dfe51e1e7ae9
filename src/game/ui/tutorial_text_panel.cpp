/*
 * Shows and hides a caption panel around a text widget that Awake finds and holds by handle, so a
 * destroyed widget reads as null.
 */
#include "game/ui/tutorial_text_panel.h"

#include "engine/registry/component_registry.h"

namespace game {

void TutorialTextPanel::Awake() {
  // The caption usually sits inside the panel, which may start closed.
  _text = engine::Handle<engine::Text>(object().GetComponentInChildren<engine::Text>(true));
  // Without a caption the panel keeps its scene state: ShowText returns early in that case and
  // could not open it again.
  if (_text && _panel) _panel->SetActive(false);
}

void TutorialTextPanel::ShowText(const std::string& text) {
  engine::Text* widget = _text.get();
  if (!widget) return;
  if (_panel) _panel->SetActive(true);
  widget->SetText(text);
}

void TutorialTextPanel::HideText() {
  if (_panel) _panel->SetActive(false);
}

void TutorialTextPanel::Register(engine::ComponentRegistry& registry) {
  registry.Register<TutorialTextPanel>("TutorialTextPanel")
      .Field("_panel", &TutorialTextPanel::_panel)
      .Operation("HideText", &TutorialTextPanel::HideText);
}

}  // namespace game
