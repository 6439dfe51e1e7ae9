#pragma once
// First-map lesson 3: drag a power line out of the station. The hand stands over the station and the
// default camera controller takes the camera over for the rest of the map.
#include "game/tutorial/lesson.h"

namespace game {

class CameraController;
class CameraZoomController;
class ElectricStation;
class HandController;
class TutorialTextPanel;

class PlacePoleTutorial : public Lesson {
 public:
  /// Farthest the lesson starts from, in zoom units.
  static constexpr float kMaxStartZoom = 15.0f;

  /// Builds both camera controllers' state machines now, so they exist before any lesson runs, even on
  /// a controller whose object is inactive. References are scene components, not owned.
  PlacePoleTutorial(ElectricStation* station, HandController* handController, CameraZoomController* zoom,
                    CameraController* defaultCameraController, CameraController* tutorialCameraController,
                    TutorialTextPanel* tutorialTextPanel);

  void StartTutorial() override;
  void Tick() override {}
  void EndTutorial() override;
  const char* Name() const override { return "PlacePoleTutorial"; }

 private:
  void ShowHand();
  void HideHand();
  void GiveTheCameraToTheDefaultController();

  ElectricStation* _station;
  HandController* _handController;
  CameraController* _defaultCamController;
  CameraController* _tutorialCameraController;
  CameraZoomController* _zoom;
  TutorialTextPanel* _tutorialTextPanel;
  const char* _tutorialText;
};

}  // namespace game
