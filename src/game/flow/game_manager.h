#pragma once
// The starting point of a map: brings the map's managers up in a fixed order, then waits for the map's
// orders to run out and asks the scene loader for the next map.
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class ElectricStationsManager;
class OrderController;
class SaveDataManager;
class SceneLoader;
class UIManager;

class GameManager : public engine::Component {
 public:
  /// Creation order of the game manager: after the buildings (which default to 0), so that the map's
  /// set-up finds their lights already switched off.
  static constexpr int kExecutionOrder = 100;

  /// Asks for the map after this one (5 goes back to 3); a map asks once per completion of its orders.
  void LoadNextLevel();
  /// Reloads this map, which then restores itself from the save record in memory.
  void RestartLevel();

  /// This map's number, equal to its scene index.
  int mapIndex() const { return _mapIndex; }

  /// Registers "GameManager", its scene fields, its operations and its creation order.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;

 private:
  void InitGame();

  SaveDataManager* _saveDataManager = nullptr;
  ElectricStationsManager* _electricStationsManager = nullptr;
  OrderController* _orderController = nullptr;
  UIManager* _uiManager = nullptr;
  int _mapIndex = 0;
  engine::Handle<SceneLoader> _sceneLoader;

  engine::SubscriptionId allOrdersCompletedSubscription_ = 0;
};

}  // namespace game
