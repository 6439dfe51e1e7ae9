/*
 * Turns a back press into at most one action, trying in order the open quit question, the first
 * usable close button and then opening the question.
 */
#include "game/ui/back_navigation.h"

#include "engine/registry/component_registry.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"

namespace game {

void BackNavigation::Register(engine::ComponentRegistry& registry) {
  registry.Register<BackNavigation>("BackNavigation")
      .Field("_closeButtons", &BackNavigation::_closeButtons)
      .Field("_quitPrompt", &BackNavigation::_quitPrompt)
      .Operation("ConfirmQuit", &BackNavigation::ConfirmQuit)
      .Operation("CancelQuit", &BackNavigation::CancelQuit);
}

void BackNavigation::OnBack() {
  if (_quitPrompt && _quitPrompt->activeInHierarchy()) {
    CancelQuit();
    return;
  }
  for (engine::Button* button : _closeButtons) {
    // Unset, hidden or non-interactable buttons are passed over, so with several dialogs open the
    // list order decides which one closes.
    if (!button || !button->isActiveAndEnabled() || !button->interactable()) continue;
    button->Invoke();
    return;
  }
  if (_quitPrompt) _quitPrompt->SetActive(true);
}

void BackNavigation::ConfirmQuit() {
  // Hidden before the event goes out, so listeners run with the question already closed.
  if (_quitPrompt) _quitPrompt->SetActive(false);
  QuitConfirmed.Raise();
}

void BackNavigation::CancelQuit() {
  if (_quitPrompt) _quitPrompt->SetActive(false);
}

}  // namespace game
