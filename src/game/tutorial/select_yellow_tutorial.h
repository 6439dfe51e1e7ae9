#pragma once
// Second-map lesson 3: on the third order's overview, switch back to the yellow power line mode. Unlike
// the blue lesson it never touches its button.
#include "game/tutorial/select_mode_tutorial.h"

namespace game {

class SelectYellowTutorial : public SelectModeTutorial {
 public:
  /// References are scene components and objects, not owned.
  SelectYellowTutorial(CameraZoomController* zoomController, OrderController* orderController,
                       HandController* handController, TutorialTextPanel* tutorialTextPanel,
                       engine::Object* yellowButton);
  const char* Name() const override { return "SelectYellowTutorial"; }
};

}  // namespace game
