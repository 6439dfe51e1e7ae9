#pragma once
// The orders of one map: queued, generated one at a time, their progress and completion relayed.
#include <deque>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/common/game_types.h"
#include "game/economy/order.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OrderController : public engine::Component {
 public:
  /// The preference key of the number of orders completed since installation.
  static constexpr const char* kOrdersCompleteKey = "OrdersComplete";

  /// A new current order has been shown.
  engine::Event<> OrderGenerated{"OrderController.OrderGenerated"};
  /// The current order has been completed; listeners still see it as not completed.
  engine::Event<> OrderCompleted{"OrderController.OrderCompleted"};
  /// The player has started the current order.
  engine::Event<> OrderBegun{"OrderController.OrderBegun"};
  /// Progress of the current order.
  engine::Event<OrderData> OrderUpdated{"OrderController.OrderUpdated"};
  /// The trace name of every order controller's AllOrdersCompleted.
  static constexpr const char* kAllOrdersCompletedName = "OrderController.AllOrdersCompleted";
  /// The queue was empty when the next order was asked for.
  engine::Event<> AllOrdersCompleted{kAllOrdersCompletedName};

  /// Queues the orders not yet completed and hides their buildings. Once, at map set-up.
  void EnqueueOrders();
  /// Makes the next queued order current, or raises AllOrdersCompleted when none is left.
  void GenerateNextOrder();
  /// Reports the start of the current order and raises OrderBegun.
  void BeginOrder();

  /// The current order's target; null before the first order.
  engine::Transform* OrderTarget() const;
  /// Every order of the map, in play order; owned by this controller.
  const std::vector<Order>& Orders() const { return _orders; }
  std::vector<Order>& Orders() { return _orders; }
  int OrderCount() const { return static_cast<int>(_orders.size()); }
  /// Counted at each read.
  int CompletedOrdersCount() const;
  /// The order last taken from the queue; null before the first.
  Order* CurrentOrder() const { return _currentOrder; }

  /// Registers "OrderController", its scene field and its operations.
  static void Register(engine::ComponentRegistry& registry);

 private:
  void OnOrderCompleted();
  void OnOrderUpdated();

  std::vector<Order> _orders;
  std::deque<Order*> _orderQueue;
  Order* _currentOrder = nullptr;
  engine::SubscriptionId completedSubscription_ = 0;
  engine::SubscriptionId updatedSubscription_ = 0;
};

}  // namespace game
