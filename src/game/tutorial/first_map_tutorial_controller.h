#pragma once
// The first map's lessons: look around, zoom, stretch a first line from the station, cut a tree.
#include "game/tutorial/tutorial_controller.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace game {

class CameraController;
class CameraZoomController;
class ElectricStation;
class HandController;
class InteractionController;
class TutorialTextPanel;

class FirstMapTutorialController : public TutorialController {
 public:
  /// The base's empty queue, then the four lessons in running order. A scene that leaves any field unset
  /// gets no lessons: a lesson with a hole in it would fail in the middle of play.
  void GenerateTutorials() override;
  /// Every scene field, the inherited order controller included, is set.
  bool HasAllReferences() const;

  /// Registers "FirstMapTutorialController" with its scene fields and the inherited `_orderController`.
  static void Register(engine::ComponentRegistry& registry);

 private:
  CameraZoomController* _camZoomController = nullptr;
  engine::Transform* _camMount = nullptr;
  ElectricStation* _station = nullptr;
  HandController* _handController = nullptr;
  CameraController* _defaultCamController = nullptr;
  CameraController* _tutorialCameraController = nullptr;
  InteractionController* _interactionController = nullptr;
  engine::Object* _uiCutTreeButton = nullptr;
  engine::Transform* _treePosition = nullptr;
  TutorialTextPanel* _tutorialTextPanel = nullptr;
};

}  // namespace game
