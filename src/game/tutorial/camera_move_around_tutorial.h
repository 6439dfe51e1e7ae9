#pragma once
// First-map lesson 1: swipe to look around. Ends once the camera mount has moved more than 2 units
// along x or along z from where it stood when the lesson started.
#include "engine/core/math.h"
#include "game/tutorial/lesson.h"

namespace engine {
class Transform;
}

namespace game {

class CameraController;
class CameraZoomController;
class HandController;
class OrderController;
class TutorialTextPanel;

class CameraMoveAroundTutorial : public Lesson {
 public:
  /// Farthest the lesson starts from, in zoom units (camera height above the mount).
  static constexpr float kMaxStartZoom = 20.0f;

  /// `camController` is the tutorial camera controller, whose default state the lesson waits for. The
  /// order controller is accepted and not consulted. All references are scene components, not owned.
  CameraMoveAroundTutorial(CameraController* camController, engine::Transform* cameraMount,
                           CameraZoomController* zoomController, HandController* handController,
                           OrderController* orderController, TutorialTextPanel* tutorialTextPanel);

  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;
  const char* Name() const override { return "CameraMoveAroundTutorial"; }

 private:
  void ShowHand();
  void HideHand();

  CameraController* _camController;
  CameraZoomController* _zoomController;
  HandController* _handController;
  engine::Transform* _cameraMount;
  float _endDelta = 2.0f;
  bool _hasMoved = false;
  engine::Vec3 _startPos{0.0f};
  TutorialTextPanel* _tutorialTextPanel;
  const char* _tutorialText;
};

}  // namespace game
