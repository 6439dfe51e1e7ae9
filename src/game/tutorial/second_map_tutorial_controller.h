#pragma once
// The second map's lessons: switch to blue, stretch a line across the river, switch back to yellow,
// stretch a yellow line from a blue pole.
#include <vector>

#include "game/tutorial/tutorial_controller.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace game {

class CameraController;
class CameraZoomController;
class ElectricPolePool;
class HandController;
class TutorialTextPanel;

class SecondMapTutorialController : public TutorialController {
 public:
  /// The base's empty queue, then the four lessons in running order. A scene that leaves any field unset
  /// (or gives no way point) gets no lessons: a lesson with a hole in it would fail in the middle of play.
  void GenerateTutorials() override;
  /// Every scene field, the inherited order controller included, is set, with at least one way point.
  bool HasAllReferences() const;

  /// Registers "SecondMapTutorialController" with its scene fields and the inherited `_orderController`.
  static void Register(engine::ComponentRegistry& registry);

 private:
  HandController* _handController = nullptr;
  engine::Object* _blueButton = nullptr;
  CameraZoomController* _zoomController = nullptr;
  ElectricPolePool* _pool = nullptr;
  TutorialTextPanel* _tutorialTextPanel = nullptr;
  engine::Transform* _blueStation = nullptr;
  // The river crossing's path; its first point doubles as the yellow-from-blue lesson's marker.
  std::vector<engine::Transform*> _wayPoints;
  CameraController* _camController = nullptr;
  CameraController* _tutorialCamController = nullptr;
  engine::Transform* _cameraMount = nullptr;
  engine::Object* _yellowButton = nullptr;
};

}  // namespace game
