/*
 * Builds the second map's queue of lessons from the references its scene sets. As on the first
 * map, the base prepares the queue, one check covers the references, and the lessons are then
 * added in running order. What differs is the list of way points: one lesson gets the whole path
 * and another only its first point, so the check looks inside the list as well.
 */
#include "game/tutorial/second_map_tutorial_controller.h"

#include <algorithm>
#include <memory>

#include "engine/core/programmer_error.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/economy/order_controller.h"
#include "game/network/electric_pole_pool.h"
#include "game/tutorial/across_river_tutorial.h"
#include "game/tutorial/hand_controller.h"
#include "game/tutorial/select_blue_pole_tutorial.h"
#include "game/tutorial/select_yellow_tutorial.h"
#include "game/tutorial/yellow_from_blue_tutorial.h"
#include "game/ui/tutorial_text_panel.h"

namespace game {

bool SecondMapTutorialController::HasAllReferences() const {
  // The empty test is needed separately, because none_of is true for an empty range. A path of A,
  // null, B fails on the second test, an empty one on the first.
  const bool pathComplete =
      !_wayPoints.empty() && std::none_of(_wayPoints.begin(), _wayPoints.end(), [](auto* t) { return !t; });
  return _orderController && _handController && _blueButton && _zoomController && _pool &&
         _tutorialTextPanel && _blueStation && pathComplete && _camController && _tutorialCamController &&
         _cameraMount && _yellowButton;
}

void SecondMapTutorialController::GenerateTutorials() {
  // Comes before the check, so that a controller with a missing reference ends up with the base's
  // empty queue.
  TutorialController::GenerateTutorials();
  // The scene must set every reference (each is required at load); a controller made in code without
  // them is a programmer's error.
  if (!WF_EXPECT(HasAllReferences(), "a map tutorial controller is missing a reference")) return;
  // The order of these calls is the order of the lessons, so moving one changes the course of the
  // map.
  EnqueueTutorial(std::make_unique<SelectBluePoleTutorial>(_zoomController, _orderController, _handController,
                                                           _tutorialTextPanel, _blueButton));
  // Takes the full path. The tutorial camera controller is passed before the other one here, the
  // reverse of the order PlacePoleTutorial uses on the first map.
  EnqueueTutorial(std::make_unique<AcrossRiverTutorial>(_handController, _orderController, _wayPoints,
                                                        _tutorialCamController, _camController, _blueStation,
                                                        _cameraMount, _tutorialTextPanel));
  EnqueueTutorial(std::make_unique<SelectYellowTutorial>(_zoomController, _orderController, _handController,
                                                         _tutorialTextPanel, _yellowButton));
  // Calling front() on an empty vector is undefined, so this line relies on the check above having
  // refused an empty path.
  EnqueueTutorial(std::make_unique<YellowFromBlueTutorial>(_handController, _pool, _orderController,
                                                           _tutorialTextPanel, _wayPoints.front()));
}

void SecondMapTutorialController::Register(engine::ComponentRegistry& registry) {
  auto type = registry.Register<SecondMapTutorialController>("SecondMapTutorialController");
  // The inherited fields join this type first, then the map's own. A field added below needs a
  // matching term in HasAllReferences, which also covers controllers made in code and not loaded
  // from a scene.
  RegisterBaseFields(type)
      .Field("_handController", &SecondMapTutorialController::_handController)
      .Required()
      .Field("_blueButton", &SecondMapTutorialController::_blueButton)
      .Required()
      .Field("_zoomController", &SecondMapTutorialController::_zoomController)
      .Required()
      .Field("_pool", &SecondMapTutorialController::_pool)
      .Required()
      .Field("_tutorialTextPanel", &SecondMapTutorialController::_tutorialTextPanel)
      .Required()
      .Field("_blueStation", &SecondMapTutorialController::_blueStation)
      .Required()
      .Field("_wayPoints", &SecondMapTutorialController::_wayPoints)
      .Required()
      .Field("_camController", &SecondMapTutorialController::_camController)
      .Required()
      .Field("_tutorialCamController", &SecondMapTutorialController::_tutorialCamController)
      .Required()
      .Field("_cameraMount", &SecondMapTutorialController::_cameraMount)
      .Required()
      .Field("_yellowButton", &SecondMapTutorialController::_yellowButton)
      .Required();
}

}  // namespace game
