/*
 * Looks up the text on its own object once, in Awake, and checks the handle before each write, so
 * a message without a text is dropped.
 */
#include "game/ui/debug_text_displayer.h"

#include "engine/registry/component_registry.h"

namespace game {

void DebugTextDisplayer::Awake() {
  _text = engine::Handle<engine::Text>(object().GetComponent<engine::Text>());
}

void DebugTextDisplayer::DisplayDebugLogText(const std::string& message) {
  if (engine::Text* text = _text.get()) text->SetText(message);
}

void DebugTextDisplayer::Register(engine::ComponentRegistry& registry) {
  registry.Register<DebugTextDisplayer>("DebugTextDisplayer");
}

}  // namespace game
