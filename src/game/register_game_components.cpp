#include "game/register_game_components.h"

#include "engine/registry/component_registry.h"
#include "game/economy/register_economy.h"
#include "game/flow/analytics.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  RegisterEconomyComponents(registry);
  Analytics::Register(registry);
}

}  // namespace game
