/*
 * Hands one registry to a fixed sequence of registration calls, some for a single class and some
 * for a whole group such as economy, camera, UI and tutorial. It keeps no state and returns
 * nothing.
 */
#include "game/register_game_components.h"

#include "engine/registry/component_registry.h"
#include "game/camera/register_camera.h"
#include "game/economy/register_economy.h"
#include "game/flow/analytics.h"
#include "game/flow/game_manager.h"
#include "game/flow/scene_loader.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/electric_station.h"
#include "game/network/electric_stations_manager.h"
#include "game/network/interaction_controller.h"
#include "game/network/visuals/electric_level_display.h"
#include "game/network/visuals/pole_transparency_controller.h"
#include "game/network/visuals/price_panel.h"
#include "game/network/visuals/sparkles_pool.h"
#include "game/persistence/completed_orders_save_data_handler.h"
#include "game/persistence/money_save_data_handler.h"
#include "game/persistence/pole_placement_save_data_handler.h"
#include "game/persistence/save_data_manager.h"
#include "game/persistence/tree_state_save_data_handler.h"
#include "game/persistence/tutorial_save_data_handler.h"
#include "game/trees/interactive_tree.h"
#include "game/trees/tree_branches.h"
#include "game/tutorial/register_tutorial.h"
#include "game/ui/register_ui.h"

namespace game {

// A new component type needs a call here or in one of the group functions; otherwise scene data
// that names it has no registration to match.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  SceneLoader::Register(registry);
  GameManager::Register(registry);
  RegisterEconomyComponents(registry);
  Analytics::Register(registry);
  RegisterCameraComponents(registry);
  RegisterUiComponents(registry);
  ElectricPolePool::Register(registry);
  ElectricStationsManager::Register(registry);
  ElectricStation::Register(registry);
  ElectricPole::Register(registry);
  InteractionController::Register(registry);
  // A tree looks for its TreeBranches among its children when it is set up, so both types have to
  // be registered, but their order here does not matter to that lookup.
  InteractiveTree::Register(registry);
  TreeBranches::Register(registry);
  ElectricLevelDisplay::Register(registry);
  PricePanel::Register(registry);
  PoleTransparencyController::Register(registry);
  SparklesPool::Register(registry);
  SaveDataManager::Register(registry);
  MoneySaveDataHandler::Register(registry);
  CompletedOrdersSaveDataHandler::Register(registry);
  PolePlacementSaveDataHandler::Register(registry);
  TreeStateSaveDataHandler::Register(registry);
  // The handler searches its object for a TutorialController in Init, not during registration, so
  // it can come before the tutorial group.
  TutorialSaveDataHandler::Register(registry);
  RegisterTutorialComponents(registry);
}

}  // namespace game
