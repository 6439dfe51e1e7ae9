#pragma once
// Second-map lesson 2, through the second order: the tutorial camera controller shows the blue station
// for 3 seconds, then hands the camera back to the default controller where it stands; only then, when
// drags are taken again, does the caption ask for the line, and the hand walks the drag across the river
// again and again until the order is completed.
#include <vector>

#include "game/tutorial/lesson.h"

namespace engine {
class Transform;
}

namespace game {

class CameraController;
class HandController;
class OrderController;
class TutorialTextPanel;

class AcrossRiverTutorial : public Lesson {
 public:
  /// Seconds of game time the camera looks at the blue station.
  static constexpr double kFloatTime = 3.0;

  /// Builds both camera controllers' state machines now. References are scene components and
  /// transforms, not owned.
  AcrossRiverTutorial(HandController* handController, OrderController* orderController,
                      std::vector<engine::Transform*> wayPoints, CameraController* tutCamController,
                      CameraController* defaultCamController, engine::Transform* blueStation,
                      engine::Transform* cameraMount, TutorialTextPanel* tutorialTextPanel);

  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;
  /// The second order was completed before the lesson could start (a game restarted after it).
  bool IsOvertaken() const override;
  const char* Name() const override { return "AcrossRiverTutorial"; }

 private:
  HandController* _handController;
  OrderController* _orderController;
  std::vector<engine::Transform*> _wayPoints;
  CameraController* _tutorialCameraController;
  CameraController* _defaultCamController;
  engine::Transform* _blueStation;
  engine::Transform* _cameraMount;
  TutorialTextPanel* _tutorialTextPanel;
  const char* _tutorialText;
  double _floatTime = kFloatTime;
  double _tutStartTime = 0.0;
  bool _floatTimeIsOver = false;
};

}  // namespace game
