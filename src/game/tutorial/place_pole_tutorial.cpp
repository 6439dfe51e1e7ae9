/*
 * Runs the lesson through two conditions that read the zoom and the station whenever they are
 * asked, so it needs no per-frame work of its own. Starting places the hand, switches cameras and
 * shows the caption; ending takes the hand and caption away and settles the camera again.
 */
#include "game/tutorial/place_pole_tutorial.h"

#include "game/camera/camera_controller.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/common/string_container.h"
#include "game/network/electric_station.h"
#include "game/tutorial/hand_controller.h"
#include "game/ui/tutorial_text_panel.h"

namespace game {

PlacePoleTutorial::PlacePoleTutorial(ElectricStation* station, HandController* handController,
                                     CameraZoomController* zoom, CameraController* defaultCameraController,
                                     CameraController* tutorialCameraController,
                                     TutorialTextPanel* tutorialTextPanel)
    : Lesson(1.0f),
      _station(station),
      _handController(handController),
      _defaultCamController(defaultCameraController),
      _tutorialCameraController(tutorialCameraController),
      _zoom(zoom),
      _tutorialTextPanel(tutorialTextPanel),
      _tutorialText(StringContainer::AttachLineToHouseTutorialText) {
  _defaultCamController->InitCamStateMachine();
  _tutorialCameraController->InitCamStateMachine();
  // Both conditions capture this, so the lesson must stay at one address while they are in use.
  // Zoom 15 passes, 15.5 does not.
  _startCondition = [this] { return _zoom->CurrentZoomValue() <= kMaxStartZoom; };
  // The station is used once the pole dragged out of it stands, on land or at a building.
  _endCondition = [this] { return !_station->CanPlacePoles(); };
}

void PlacePoleTutorial::StartTutorial() {
  ShowHand();
  GiveTheCameraToTheDefaultController();
  _tutorialTextPanel->ShowText(_tutorialText);
}

void PlacePoleTutorial::EndTutorial() {
  HideHand();
  _tutorialTextPanel->HideText();
  // Repeated from StartTutorial because a skipped lesson is ended without being started, and the
  // default camera must still take over.
  GiveTheCameraToTheDefaultController();
}

void PlacePoleTutorial::ShowHand() {
  // The station's position is read once, with the hand's lift added; the hand does not track it
  // afterwards.
  _handController->SetNewGoalPosition(_station->transform().position(), true);
  _handController->object().SetActive(true);
  _handController->SetMakeCableState(true);
}

void PlacePoleTutorial::HideHand() { _handController->object().SetActive(false); }

void PlacePoleTutorial::GiveTheCameraToTheDefaultController() {
  _defaultCamController->object().SetActive(true);
  _tutorialCameraController->object().SetActive(false);
}

}  // namespace game
