/*
 * Detects a swipe by comparing the camera mount with a position noted at the start. Tick sets a
 * flag once the mount is far enough away, and the end condition reads only that flag, so moving
 * back afterwards does not undo the result.
 */
#include "game/tutorial/camera_move_around_tutorial.h"

#include <cmath>

#include "game/camera/camera_controller.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/common/string_container.h"
#include "game/tutorial/hand_controller.h"
#include "game/ui/tutorial_text_panel.h"

namespace game {

CameraMoveAroundTutorial::CameraMoveAroundTutorial(CameraController* camController,
                                                   engine::Transform* cameraMount,
                                                   CameraZoomController* zoomController,
                                                   HandController* handController, OrderController*,
                                                   TutorialTextPanel* tutorialTextPanel)
    : Lesson(1.0f),
      _camController(camController),
      _zoomController(zoomController),
      _handController(handController),
      _cameraMount(cameraMount),
      _tutorialTextPanel(tutorialTextPanel),
      _tutorialText(StringContainer::MoveAroundTutorialText) {
  // Both parts must hold together: a zoom of exactly 20 qualifies, but the lesson still waits
  // while the camera controller is in another state.
  _startCondition = [this] {
    return _zoomController->CurrentZoomValue() <= kMaxStartZoom && _camController->IsInDefaultState();
  };
  _endCondition = [this] { return _hasMoved; };
}

void CameraMoveAroundTutorial::StartTutorial() {
  // Taken at the start and not in the constructor, so earlier camera movement does not count.
  _startPos = _cameraMount->position();
  _tutorialTextPanel->ShowText(_tutorialText);
  ShowHand();
}

void CameraMoveAroundTutorial::Tick() {
  // Height is not looked at: zooming is the next lesson.
  const engine::Vec3 mount = _cameraMount->position();
  // The axes are tested separately: 1.9 along both x and z is not enough, though 2.1 along x alone
  // is.
  if (std::abs(_startPos.x - mount.x) > _endDelta || std::abs(_startPos.z - mount.z) > _endDelta)
    _hasMoved = true;
}

void CameraMoveAroundTutorial::EndTutorial() {
  HideHand();
  _tutorialTextPanel->HideText();
}

void CameraMoveAroundTutorial::ShowHand() {
  _handController->FollowCamera(true);
  _handController->object().SetActive(true);
  _handController->SetMoveAroundState();
}

void CameraMoveAroundTutorial::HideHand() {
  // Following is switched off as well as the hand, or the setting would stay on for the next user
  // of the hand controller.
  _handController->FollowCamera(false);
  _handController->object().SetActive(false);
}

}  // namespace game
