#pragma once
// The component types the tutorial tests read scene data with: the engine's and the game's.
#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "game/register_game_components.h"
#include "game/tutorial/register_tutorial.h"

namespace game::tutorial_test {

inline const engine::ComponentRegistry& Registry() {
  static const engine::ComponentRegistry registry = [] {
    engine::ComponentRegistry r;
    engine::RegisterEngineComponents(r);
    RegisterGameComponents(r);
    if (!r.Find("HandController")) RegisterTutorialComponents(r);
    return r;
  }();
  return registry;
}

}  // namespace game::tutorial_test
