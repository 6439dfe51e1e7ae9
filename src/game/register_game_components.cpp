#include "game/register_game_components.h"

#include "engine/registry/component_registry.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace game
