#pragma once
// The tutorial's save handler, on the object of the map's tutorial controller: it starts the controller
// with the saved number of finished lessons when the map is set up, keeps the latest count the
// controller announces, and saves that count at each completed order.
#include <cstdint>

#include "engine/core/lifetime.h"
#include "game/persistence/abstract_save_data_handler.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OrderController;
class TutorialController;

class TutorialSaveDataHandler : public AbstractSaveDataHandler {
 public:
  /// The base, then the TutorialController on its own object, then SetState.
  void Init(int mapIndex) override;
  /// Starts the controller with the slot's count and listens to its count and to completed orders.
  void SetState();
  /// Keeps `count`; it reaches the save file at the next completed order.
  void UpdateData(std::int32_t count);
  /// The latest count as the slot's finished lessons.
  void OverwriteData() override;
  OrderController* CheckpointSource() const override { return _orderController; }

  /// The count the next completed order saves.
  std::int32_t FinishedCount() const { return _finishedCount; }
  /// The controller found at Init; null before, or when its object has none.
  TutorialController* Controller() const { return _tutorialController.get(); }

  /// Registers "TutorialSaveDataHandler" and its scene field "_orderController".
  static void Register(engine::ComponentRegistry& registry);

 private:
  // Set in the scene; not owned.
  OrderController* _orderController = nullptr;
  std::int32_t _finishedCount = 0;
  engine::Handle<TutorialController> _tutorialController;
};

}  // namespace game
