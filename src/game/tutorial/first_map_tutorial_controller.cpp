#include "game/tutorial/first_map_tutorial_controller.h"

#include <memory>

#include "game/camera/camera_controller.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/economy/order_controller.h"
#include "game/network/electric_station.h"
#include "game/network/interaction_controller.h"
#include "game/tutorial/camera_move_around_tutorial.h"
#include "game/tutorial/camera_zoom_tutorial.h"
#include "game/tutorial/cut_trees_tutorial.h"
#include "game/tutorial/hand_controller.h"
#include "game/tutorial/place_pole_tutorial.h"
#include "game/ui/tutorial_text_panel.h"

namespace game {

bool FirstMapTutorialController::HasAllReferences() const {
  return _orderController && _camZoomController && _camMount && _station && _handController &&
         _defaultCamController && _tutorialCameraController && _interactionController && _uiCutTreeButton &&
         _treePosition && _tutorialTextPanel;
}

void FirstMapTutorialController::GenerateTutorials() {
  TutorialController::GenerateTutorials();
  if (!HasAllReferences()) return;
  EnqueueTutorial(std::make_unique<CameraMoveAroundTutorial>(_tutorialCameraController, _camMount,
                                                             _camZoomController, _handController,
                                                             _orderController, _tutorialTextPanel));
  EnqueueTutorial(std::make_unique<CameraZoomTutorial>(_camZoomController, _handController, _orderController,
                                                       _tutorialTextPanel));
  EnqueueTutorial(std::make_unique<PlacePoleTutorial>(_station, _handController, _camZoomController,
                                                      _defaultCamController, _tutorialCameraController,
                                                      _tutorialTextPanel));
  EnqueueTutorial(std::make_unique<CutTreesTutorial>(_orderController, _interactionController,
                                                     _handController, _treePosition, _uiCutTreeButton,
                                                     _camZoomController, _tutorialTextPanel));
}

void FirstMapTutorialController::Register(engine::ComponentRegistry& registry) {
  auto type = registry.Register<FirstMapTutorialController>("FirstMapTutorialController");
  RegisterBaseFields(type)
      .Field("_camZoomController", &FirstMapTutorialController::_camZoomController)
      .Field("_camMount", &FirstMapTutorialController::_camMount)
      .Field("_station", &FirstMapTutorialController::_station)
      .Field("_handController", &FirstMapTutorialController::_handController)
      .Field("_defaultCamController", &FirstMapTutorialController::_defaultCamController)
      .Field("_tutorialCameraController", &FirstMapTutorialController::_tutorialCameraController)
      .Field("_interactionController", &FirstMapTutorialController::_interactionController)
      .Field("_uiCutTreeButton", &FirstMapTutorialController::_uiCutTreeButton)
      .Field("_treePosition", &FirstMapTutorialController::_treePosition)
      .Field("_tutorialTextPanel", &FirstMapTutorialController::_tutorialTextPanel);
}

}  // namespace game
