#include "game/flow/game_manager.h"

#include "engine/data/content_pack.h"
#include "engine/registry/component_registry.h"
#include "game/economy/order_controller.h"
#include "game/flow/map_sequence.h"
#include "game/flow/scene_loader.h"
#include "game/network/electric_stations_manager.h"
#include "game/persistence/save_data_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

void GameManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager")
      .Field("_saveDataManager", &GameManager::_saveDataManager)
      .Required()
      .Field("_electricStationsManager", &GameManager::_electricStationsManager)
      .Required()
      .Field("_orderController", &GameManager::_orderController)
      .Required()
      .Field("_uiManager", &GameManager::_uiManager)
      .Required()
      // A scene index of the list, and never the start scene's.
      .Field("_mapIndex", &GameManager::_mapIndex, engine::FieldRange<std::int32_t>{1, engine::kMaxSceneCount - 1})
      .Operation("LoadNextLevel", &GameManager::LoadNextLevel)
      .Operation("RestartLevel", &GameManager::RestartLevel)
      .Order(kExecutionOrder);
}

void GameManager::Awake() {
  _sceneLoader = SceneLoader::Instance(world());
  // A map opened without the start scene stays inert.
  if (!_sceneLoader) return;
  InitGame();
}

void GameManager::InitGame() {
  // The save handlers restore the map first; the pole handler sets the stations up with their flags.
  if (_saveDataManager) _saveDataManager->Init();
  // Without saved flags; a save manager that restored the stations has already set them up.
  if (_electricStationsManager) _electricStationsManager->InitStations();
  // The UI manager must hear the first OrderGenerated.
  if (_uiManager) _uiManager->Init();
  if (!_orderController) return;
  _orderController->EnqueueOrders();
  _orderController->GenerateNextOrder();
  allOrdersCompletedSubscription_ =
      _orderController->AllOrdersCompleted.Subscribe(lifetime(), [this] { LoadNextLevel(); });
  // Every order was completed on an earlier visit, or the map has none.
  if (_orderController->OrderCount() == _orderController->CompletedOrdersCount()) LoadNextLevel();
}

void GameManager::LoadNextLevel() {
  const MapSequence maps = MapSequence::Of(world());
  // The maps of the loop start afresh on the next lap; the file is written before the request.
  if (maps.EndsLap(_mapIndex) && _saveDataManager) _saveDataManager->ClearLoopLevels();
  if (SceneLoader* loader = _sceneLoader.get()) loader->LoadScene(maps.Next(_mapIndex));
  if (_orderController) _orderController->AllOrdersCompleted.Unsubscribe(allOrdersCompletedSubscription_);
}

void GameManager::RestartLevel() {
  if (SceneLoader* loader = _sceneLoader.get()) loader->LoadScene(_mapIndex);
}

}  // namespace game
