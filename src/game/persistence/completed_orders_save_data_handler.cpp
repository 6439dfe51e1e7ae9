#include "game/persistence/completed_orders_save_data_handler.h"

#include "engine/registry/component_registry.h"
#include "game/economy/building.h"
#include "game/economy/order_controller.h"

namespace game {

void CompletedOrdersSaveDataHandler::Register(engine::ComponentRegistry& registry) {
  registry.Register<CompletedOrdersSaveDataHandler>("CompletedOrdersSaveDataHandler");
}

void CompletedOrdersSaveDataHandler::Init(int mapIndex) {
  AbstractSaveDataHandler::Init(mapIndex);
  _orderController = object().GetComponent<OrderController>();
  SetState();
  SubscribeToOrderCompleted(_orderController, [this] { IncrementCompletedOrdersCount(); });
}

void CompletedOrdersSaveDataHandler::SetState() {
  if (!HasRecord() || !_orderController) return;
  std::vector<Order>& orders = _orderController->Orders();
  // A file may hold a count the map cannot have (edited by hand, or from a map that has since lost
  // orders): more completed orders than the map has would run past its order list.
  const std::int32_t n = ClampCompletedOrdersCount(data().GetCompletedOrdersCount(_mapIndex),
                                                   static_cast<std::int32_t>(orders.size()));
  _completedOrdersCount = n;
  // Orders are completed in list order, so the first n are the completed ones. This runs before the
  // controller queues its orders, so these are never queued.
  for (std::int32_t i = 0; i < n; ++i) {
    Order& order = orders[static_cast<std::size_t>(i)];
    order.SetIsCompleted(true);
    for (Building* building : order.BuildingsToPower())
      if (building) building->PowerBuilding(true);
  }
}

void CompletedOrdersSaveDataHandler::IncrementCompletedOrdersCount() {
  if (!HasRecord()) return;
  _completedOrdersCount += 1;
  data().SetCompletedOrdersByMapCount(_mapIndex, _completedOrdersCount);
  OverwriteData();
}

}  // namespace game
