/*
 * Passes one registry to the Register function of each tutorial component, the shared base
 * controller first. A new tutorial component needs its own line here to be registered with the
 * others.
 */
#include "game/tutorial/register_tutorial.h"

#include "game/tutorial/first_map_tutorial_controller.h"
#include "game/tutorial/hand_controller.h"
#include "game/tutorial/hand_mount.h"
#include "game/tutorial/second_map_tutorial_controller.h"
#include "game/tutorial/tutorial_controller.h"

namespace game {

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
  TutorialController::Register(registry);
  FirstMapTutorialController::Register(registry);
  SecondMapTutorialController::Register(registry);
  HandController::Register(registry);
  HandMount::Register(registry);
}

}  // namespace game
