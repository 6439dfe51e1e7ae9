/*
 * Hands the registry to Building and then OrderController, so that each registers its own
 * component type.
 */
#include "game/economy/register_economy.h"

#include "game/economy/building.h"
#include "game/economy/order_controller.h"

namespace game {

void RegisterEconomyComponents(engine::ComponentRegistry& registry) {
  Building::Register(registry);
  OrderController::Register(registry);
}

}  // namespace game
