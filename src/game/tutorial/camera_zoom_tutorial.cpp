#include "game/tutorial/camera_zoom_tutorial.h"

#include <cmath>

#include "game/camera/camera_zoom_controller.h"
#include "game/common/string_container.h"
#include "game/tutorial/hand_controller.h"
#include "game/ui/tutorial_text_panel.h"

namespace game {
namespace {

// The lesson may begin at any time: one condition shared by every zoom lesson.
const ITutorial::Condition& Always() {
  // Built on the first call, so it does not depend on the order in which static objects are
  // initialised.
  static const ITutorial::Condition always = [] { return true; };
  return always;
}

}  // namespace

CameraZoomTutorial::CameraZoomTutorial(CameraZoomController* zoomController, HandController* handController,
                                       OrderController*, TutorialTextPanel* tutorialTextPanel)
    : Lesson(1.0f),
      _zoomController(zoomController),
      _handController(handController),
      _tutorialTextPanel(tutorialTextPanel),
      _tutorialText(StringContainer::ZoomTutorialText) {
  _startCondition = Always();
  _endCondition = [this] { return _zoomedIn && _zoomedOut; };
}

void CameraZoomTutorial::StartTutorial() {
  _zoomAtStart = _zoomAtLessonStart = _zoomController->CurrentZoomValue();
  ShowHand();
  _tutorialTextPanel->ShowText(_tutorialText);
  _shownCaption = _tutorialText;
}

void CameraZoomTutorial::Tick() {
  float z = _zoomController->CurrentZoomValue();
  if ((z < _zoomAtStart - _endDelta || std::abs(z - _zoomController->MinZoom()) < kLimitTolerance) &&
      !_zoomedIn) {
    _zoomedIn = true;
    _zoomAtStart = _zoomController->CurrentZoomValue();
    if (!_zoomedOut) _zoomAtTurn = _zoomAtStart;
  }
  z = _zoomController->CurrentZoomValue();
  if ((z > _zoomAtStart + _endDelta || std::abs(z - _zoomController->MaxZoom()) < kLimitTolerance) &&
      !_zoomedOut) {
    _zoomedOut = true;
    if (!_zoomedIn) _zoomAtTurn = z;
  }
  // Says how far the player has come, so that a pinch that was not far enough is not a dead end.
  const char* caption = CaptionNow(z);
  if (caption != _shownCaption && !(_zoomedIn && _zoomedOut)) {
    _tutorialTextPanel->ShowText(caption);
    _shownCaption = caption;
  }
}

const char* CameraZoomTutorial::CaptionNow(float zoom) const {
  // The lesson's own text until the camera has moved: a lesson that starts at a limit has one way done
  // before the player did anything.
  if (_zoomedIn == _zoomedOut || std::abs(zoom - _zoomAtLessonStart) < kHintDelta) return _tutorialText;
  const bool wentOn = _zoomedIn ? zoom > _zoomAtTurn + kHintDelta : zoom < _zoomAtTurn - kHintDelta;
  if (wentOn) return kZoomMoreText;
  return _zoomedIn ? kZoomOutNowText : kZoomInNowText;
}

void CameraZoomTutorial::EndTutorial() {
  HideHand();
  _tutorialTextPanel->HideText();
}

void CameraZoomTutorial::ShowHand() {
  _handController->FollowCamera(true);
  _handController->object().SetActive(true);
  _handController->SetFingerScaleState(true);
}

void CameraZoomTutorial::HideHand() {
  _handController->FollowCamera(false);
  _handController->object().SetActive(false);
}

}  // namespace game
