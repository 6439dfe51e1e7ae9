/*
 * Runs a lesson that ends once one interaction mode is selected. The constructor sets the start
 * and end conditions and, for the lesson's whole life, records the mode in force. StartTutorial
 * adds a second subscription that lasts until EndTutorial and sets the flag the end condition
 * reads. Tick shows the hand and text once the camera is close enough.
 */
#include "game/tutorial/select_mode_tutorial.h"

#include "engine/scene/object.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/economy/order_controller.h"
#include "game/network/interaction_controller.h"
#include "game/tutorial/hand_controller.h"
#include "game/ui/tutorial_text_panel.h"

namespace game {

SelectModeTutorial::SelectModeTutorial(CameraZoomController* zoomController, OrderController* orderController,
                                       HandController* handController, TutorialTextPanel* tutorialTextPanel,
                                       engine::Object* button, InteractionMode mode, const char* tutorialText,
                                       int completedOrders, bool showsButton)
    : Lesson(1.0f),
      _zoomController(zoomController),
      _orderController(orderController),
      _handController(handController),
      _tutorialTextPanel(tutorialTextPanel),
      _button(button),
      _tutorialText(tutorialText),
      _mode(mode),
      _completedOrders(completedOrders),
      _showsButton(showsButton) {
  // With `_completedOrders` 1, a zoom of 50 starts the lesson during the second order; exactly 48
  // does not.
  _startCondition = [this] {
    return _orderController->CompletedOrdersCount() == _completedOrders &&
           _zoomController->CurrentZoomValue() > kMinStartZoom;
  };
  _endCondition = [this] { return _isModeSwitched; };
  // Subscribed here and not in StartTutorial, because a switch made while the lesson still waits
  // must be known when it starts.
  InteractionController::InteractionModeSwitched.Subscribe(
      lifetime(), [this](InteractionMode mode) { _modeInForce = mode; });
}

bool SelectModeTutorial::IsOvertaken() const {
  return _orderController->CompletedOrdersCount() > _completedOrders;
}

void SelectModeTutorial::StartTutorial() {
  _isHandShown = false;
  if (_showsButton) _button->SetActive(true);
  // A map restarted on this lesson's order starts in the yellow mode, for one.
  if (_modeInForce == _mode) _isModeSwitched = true;
  modeSubscription_ = InteractionController::InteractionModeSwitched.Subscribe(
      lifetime(), [this](InteractionMode mode) { OnInteractionModeSwitched(mode); });
}

// Runs its body once per start: at zoom 15 it still waits, at 14.9 it shows the hand, and
// `_isHandShown` then blocks repeats.
void SelectModeTutorial::Tick() {
  // Nothing is hidden again when the player zooms out.
  if (_isHandShown || _zoomController->CurrentZoomValue() >= kShowZoom) return;
  ShowHand();
  _handController->HoverOverButton(_button);
  _tutorialTextPanel->ShowText(_tutorialText);
  _isHandShown = true;
}

// Also called for lessons that were skipped and never started, so showing the button here keeps it
// available on a map resumed past this lesson.
void SelectModeTutorial::EndTutorial() {
  HideHand();
  _handController->StopHover();
  _tutorialTextPanel->HideText();
  if (_showsButton) _button->SetActive(true);
  InteractionController::InteractionModeSwitched.Unsubscribe(modeSubscription_);
  modeSubscription_ = 0;
}

void SelectModeTutorial::ShowHand() { _handController->object().SetActive(true); }
void SelectModeTutorial::HideHand() { _handController->object().SetActive(false); }

void SelectModeTutorial::OnInteractionModeSwitched(InteractionMode mode) {
  if (mode == _mode) _isModeSwitched = true;
}

}  // namespace game
