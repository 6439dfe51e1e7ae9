#pragma once
// First-map lesson 2: pinch to zoom in and out. Zooming in is measured from the value at the lesson's
// start, zooming out from the value at which zooming in was recognised (if that came first); reaching a
// zoom limit counts as a full zoom in that direction.
#include "game/tutorial/lesson.h"

namespace game {

class CameraZoomController;
class HandController;
class OrderController;
class TutorialTextPanel;

class CameraZoomTutorial : public Lesson {
 public:
  /// Zoom units the camera must move in each direction.
  static constexpr float kEndDelta = 4.0f;
  /// A zoom value this close to a limit counts as having reached it.
  static constexpr float kLimitTolerance = 0.1f;
  /// Once one way is done the caption asks for the other; when the camera has moved this many zoom
  /// units that way and is not there yet, it asks for a little more.
  static constexpr float kHintDelta = 0.5f;
  static constexpr const char* kZoomOutNowText = "Now zoom out";
  static constexpr const char* kZoomInNowText = "Now zoom in";
  static constexpr const char* kZoomMoreText = "A little more";

  /// The order controller is accepted and not consulted. References are scene components, not owned.
  CameraZoomTutorial(CameraZoomController* zoomController, HandController* handController,
                     OrderController* orderController, TutorialTextPanel* tutorialTextPanel);

  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;
  const char* Name() const override { return "CameraZoomTutorial"; }

  bool ZoomedIn() const { return _zoomedIn; }
  bool ZoomedOut() const { return _zoomedOut; }

 private:
  void ShowHand();
  void HideHand();
  // The caption for how far the player has come: the lesson's own text, the other way, or more.
  const char* CaptionNow(float zoom) const;

  CameraZoomController* _zoomController;
  HandController* _handController;
  TutorialTextPanel* _tutorialTextPanel;
  const char* _tutorialText;
  float _zoomAtStart = 0.0f;
  float _endDelta = kEndDelta;
  bool _zoomedOut = false;
  bool _zoomedIn = false;
  // The zoom value when the first way was done, which the hint for the other way counts from.
  float _zoomAtTurn = 0.0f;
  float _zoomAtLessonStart = 0.0f;
  const char* _shownCaption = nullptr;
};

}  // namespace game
