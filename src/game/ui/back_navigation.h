#pragma once
// What "back" does in a map (Escape on a desktop, a phone's back button): it closes the dialog on top,
// as its close or "no" button would; with no dialog open it asks whether to leave the game, and a
// second "back" takes that question away again. Leaving is the front-end's business: the game only
// announces that the player confirmed it.
#include <vector>

#include "engine/core/event.h"
#include "engine/input/back_handler.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class ComponentRegistry;
class Object;
}  // namespace engine

namespace game {

class BackNavigation : public engine::Component, public engine::IBackHandler {
 public:
  /// Process-wide: the player confirmed leaving the game. A desktop closes its window; a browser page,
  /// which cannot close itself, leaves the question unasked (see AskQuit).
  static inline engine::Event<> QuitConfirmed{"BackNavigation.QuitConfirmed"};

  /// The first close button (scene order) whose dialog is showing is pressed; else the quit question
  /// opens or, when it is open, closes.
  void OnBack() override;

  // Button operations of the quit question.
  void ConfirmQuit();
  void CancelQuit();

  /// Registers "BackNavigation", its scene fields and its operations.
  static void Register(engine::ComponentRegistry& registry);

 private:
  // Set in the scene (not owned): the dialogs' close buttons, the topmost dialog's first.
  std::vector<engine::Button*> _closeButtons;
  engine::Object* _quitPrompt = nullptr;
};

}  // namespace game
