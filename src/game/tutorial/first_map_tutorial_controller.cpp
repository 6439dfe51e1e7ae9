/*
 * Turns the references a scene sets on this controller into the first map's queue of lessons.
 * GenerateTutorials lets the base prepare the queue, checks the references as one block, then
 * builds the lessons in the order they are to run. The lessons receive plain pointers to scene
 * components, so the scene keeps ownership. Register publishes the same references as fields,
 * which is how they get their values before the queue is built.
 */
#include "game/tutorial/first_map_tutorial_controller.h"

#include <memory>

#include "engine/core/programmer_error.h"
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

// A reference added to this class belongs in this chain as well as in Register. The check has to
// come before any lesson is built, since PlacePoleTutorial calls both camera controllers from its
// constructor and a null one would fail there, not later in play.
bool FirstMapTutorialController::HasAllReferences() const {
  return _orderController && _camZoomController && _camMount && _station && _handController &&
         _defaultCamController && _tutorialCameraController && _interactionController && _uiCutTreeButton &&
         _treePosition && _tutorialTextPanel;
}

void FirstMapTutorialController::GenerateTutorials() {
  // The base runs before the check, so a failed check leaves its empty queue and not a half-filled
  // one.
  TutorialController::GenerateTutorials();
  // The scene must set every reference (each is required at load); a controller made in code without
  // them is a programmer's error.
  if (!WF_EXPECT(HasAllReferences(), "a map tutorial controller is missing a reference")) return;
  EnqueueTutorial(std::make_unique<CameraMoveAroundTutorial>(_tutorialCameraController, _camMount,
                                                             _camZoomController, _handController,
                                                             _orderController, _tutorialTextPanel));
  EnqueueTutorial(std::make_unique<CameraZoomTutorial>(_camZoomController, _handController, _orderController,
                                                       _tutorialTextPanel));
  // Building this lesson also sets up both cameras' state machines, long before the lesson starts.
  // The two camera arguments have the same type, so the compiler will not notice a swap: the
  // default controller goes first.
  EnqueueTutorial(std::make_unique<PlacePoleTutorial>(_station, _handController, _camZoomController,
                                                      _defaultCamController, _tutorialCameraController,
                                                      _tutorialTextPanel));
  EnqueueTutorial(std::make_unique<CutTreesTutorial>(_orderController, _interactionController,
                                                     _handController, _treePosition, _uiCutTreeButton,
                                                     _camZoomController, _tutorialTextPanel));
}

void FirstMapTutorialController::Register(engine::ComponentRegistry& registry) {
  auto type = registry.Register<FirstMapTutorialController>("FirstMapTutorialController");
  // Adds the inherited fields to the same type before the map's own, so the order controller is
  // registered here too.
  RegisterBaseFields(type)
      .Field("_camZoomController", &FirstMapTutorialController::_camZoomController)
      .Required()
      .Field("_camMount", &FirstMapTutorialController::_camMount)
      .Required()
      .Field("_station", &FirstMapTutorialController::_station)
      .Required()
      .Field("_handController", &FirstMapTutorialController::_handController)
      .Required()
      .Field("_defaultCamController", &FirstMapTutorialController::_defaultCamController)
      .Required()
      .Field("_tutorialCameraController", &FirstMapTutorialController::_tutorialCameraController)
      .Required()
      .Field("_interactionController", &FirstMapTutorialController::_interactionController)
      .Required()
      .Field("_uiCutTreeButton", &FirstMapTutorialController::_uiCutTreeButton)
      .Required()
      .Field("_treePosition", &FirstMapTutorialController::_treePosition)
      .Required()
      .Field("_tutorialTextPanel", &FirstMapTutorialController::_tutorialTextPanel)
      .Required();
}

}  // namespace game
