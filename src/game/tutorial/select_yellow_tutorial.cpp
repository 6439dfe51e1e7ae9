/*
 * Sets up the shared mode lesson for the yellow power line, for the order after two completed
 * ones. The final `false` means neither the start nor the end step touches the button's
 * visibility.
 */
#include "game/tutorial/select_yellow_tutorial.h"

#include "game/common/string_container.h"

namespace game {

SelectYellowTutorial::SelectYellowTutorial(CameraZoomController* zoomController,
                                           OrderController* orderController, HandController* handController,
                                           TutorialTextPanel* tutorialTextPanel, engine::Object* yellowButton)
    : SelectModeTutorial(zoomController, orderController, handController, tutorialTextPanel, yellowButton,
                         InteractionMode::YellowPolePlant, StringContainer::SelectYellowPoleTutorialText, 2,
                         false) {}

}  // namespace game
