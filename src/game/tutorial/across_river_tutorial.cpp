/*
 * Runs a lesson in two phases, first a camera look and then a guided drag. The conditions set in
 * the constructor watch the number of completed orders, StartTutorial notes the game time, and
 * Tick measures from it and makes the hand-over a single time. EndTutorial puts the hand, caption
 * and cameras back whichever phase was reached.
 */
#include "game/tutorial/across_river_tutorial.h"

#include "engine/world.h"
#include "game/camera/camera_controller.h"
#include "game/common/string_container.h"
#include "game/economy/order_controller.h"
#include "game/tutorial/game_clock.h"
#include "game/tutorial/hand_controller.h"
#include "game/ui/tutorial_text_panel.h"

namespace game {
namespace {

// The lesson runs through the order after the first one.
constexpr int kItsOrder = 1;

}  // namespace

AcrossRiverTutorial::AcrossRiverTutorial(HandController* handController, OrderController* orderController,
                                         std::vector<engine::Transform*> wayPoints,
                                         CameraController* tutCamController,
                                         CameraController* defaultCamController,
                                         engine::Transform* blueStation, engine::Transform* cameraMount,
                                         TutorialTextPanel* tutorialTextPanel)
    : Lesson(0.0f),
      _handController(handController),
      _orderController(orderController),
      _wayPoints(std::move(wayPoints)),
      _tutorialCameraController(tutCamController),
      _defaultCamController(defaultCamController),
      _blueStation(blueStation),
      _cameraMount(cameraMount),
      _tutorialTextPanel(tutorialTextPanel),
      _tutorialText(StringContainer::DragAcrossTheRiverTutorialText) {
  // Both controllers are used at once and unchecked, so neither may be null when the lesson is
  // built.
  _defaultCamController->InitCamStateMachine();
  _tutorialCameraController->InitCamStateMachine();
  // With kItsOrder at 1, the lesson can start while exactly one order is completed and ends when
  // the count is two.
  _startCondition = [this] { return _orderController->CompletedOrdersCount() == kItsOrder; };
  _endCondition = [this] { return _orderController->CompletedOrdersCount() == kItsOrder + 1; };
}

// At a count of 2 the start test for exactly 1 fails, just as it does at 0; this tells a lesson
// whose moment has passed from one still waiting.
bool AcrossRiverTutorial::IsOvertaken() const { return _orderController->CompletedOrdersCount() > kItsOrder; }

void AcrossRiverTutorial::StartTutorial() {
  _tutorialCameraController->object().SetActive(true);
  _defaultCamController->object().SetActive(false);
  _tutorialCameraController->UpdateTarget(_blueStation);
  // The order controller serves here only as a way to the world's clock. Tick reads the same
  // clock, so the two times can be compared.
  _tutStartTime = _orderController->world().time().time;
  // No caption yet: while the tutorial camera glides to the station, drags are not taken, and the
  // lesson asks for the line only once they are.
}

void AcrossRiverTutorial::Tick() {
  // The flag makes everything below happen once; without it each later tick would reset the camera
  // position and restart the hand's walk. For a lesson started at 10 seconds, a tick at 12 returns
  // here and one at 13.5 goes on.
  if (_floatTimeIsOver ||
      !MoreThanSecondsSince(_tutStartTime, _floatTime, _orderController->world().time().time))
    return;
  _tutorialCameraController->UpdateTarget(nullptr);
  _tutorialCameraController->object().SetActive(false);
  _defaultCamController->object().SetActive(true);
  // The default controller takes over where the camera is instead of gliding back to its old goal.
  _defaultCamController->SetDragPos(_cameraMount->position());
  _handController->object().SetActive(true);
  _handController->MoveBetweenPoints(_wayPoints);
  _tutorialTextPanel->ShowText(_tutorialText);
  _floatTimeIsOver = true;
}

// Repeats the camera switch from Tick, so the default controller is active again even if the
// lesson ends before the hand-over.
void AcrossRiverTutorial::EndTutorial() {
  _handController->object().SetActive(false);
  _handController->StopMoveBetweenPoints();
  _tutorialTextPanel->HideText();
  _tutorialCameraController->object().SetActive(false);
  _defaultCamController->object().SetActive(true);
}

}  // namespace game
