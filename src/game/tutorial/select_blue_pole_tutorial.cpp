/*
 * Sets up the shared mode lesson for the blue power line; its conditions, hand and text all run in
 * the base class.
 */
#include "game/tutorial/select_blue_pole_tutorial.h"

#include "game/common/string_container.h"

namespace game {

// The 1 ties it to the order after one completed order, and `true` makes the base show the button.
SelectBluePoleTutorial::SelectBluePoleTutorial(CameraZoomController* zoomController,
                                               OrderController* orderController,
                                               HandController* handController,
                                               TutorialTextPanel* tutorialTextPanel,
                                               engine::Object* bluePoleButton)
    : SelectModeTutorial(zoomController, orderController, handController, tutorialTextPanel, bluePoleButton,
                         InteractionMode::BluePolePlant, StringContainer::SelectBluePoleTutorialText, 1,
                         true) {}

}  // namespace game
