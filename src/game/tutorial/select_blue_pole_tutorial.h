#pragma once
// Second-map lesson 1: on the second order's overview, switch to the blue power line mode. The lesson
// makes the blue button visible.
#include "game/tutorial/select_mode_tutorial.h"

namespace game {

class SelectBluePoleTutorial : public SelectModeTutorial {
 public:
  /// References are scene components and objects, not owned.
  SelectBluePoleTutorial(CameraZoomController* zoomController, OrderController* orderController,
                         HandController* handController, TutorialTextPanel* tutorialTextPanel,
                         engine::Object* bluePoleButton);
  const char* Name() const override { return "SelectBluePoleTutorial"; }
};

}  // namespace game
