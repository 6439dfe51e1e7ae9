#pragma once
// The completed orders' save handler, on the object of the map's order controller: the orders completed
// on earlier visits are marked done with their buildings lit before the rest is queued, and each
// completed order adds one to the slot's saved count.
#include <cstdint>

#include "game/persistence/abstract_save_data_handler.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OrderController;

class CompletedOrdersSaveDataHandler : public AbstractSaveDataHandler {
 public:
  /// Takes the order controller of its own object, restores the completed orders and subscribes
  /// IncrementCompletedOrdersCount to its OrderCompleted.
  void Init(int mapIndex) override;
  /// Marks the first n orders completed and powers their buildings silently, n being the slot's saved
  /// count limited to 0..the map's number of orders.
  void SetState();
  /// One more completed order: the slot's count into the record.
  void IncrementCompletedOrdersCount();

  /// The slot's count as this handler holds it.
  std::int32_t CompletedOrdersCount() const { return _completedOrdersCount; }

  /// Registers "CompletedOrdersSaveDataHandler".
  static void Register(engine::ComponentRegistry& registry);

 private:
  // The order controller on this handler's own object; not owned.
  OrderController* _orderController = nullptr;
  std::int32_t _completedOrdersCount = 0;
};

}  // namespace game
