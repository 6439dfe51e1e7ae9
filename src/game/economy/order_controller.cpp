/*
 * Runs a map's orders one at a time. EnqueueOrders collects the orders still open, and
 * GenerateNextOrder takes the front one, listens to its events and starts it. The order's progress
 * and completion come back through the two private handlers, which pass them on as the
 * controller's own events; completion also raises the stored count and is reported to analytics.
 * The completion handler does not take the next order itself, so GenerateNextOrder has to be
 * called again for that.
 */
#include "game/economy/order_controller.h"

#include <algorithm>

#include "engine/platform/prefs.h"
#include "engine/registry/component_registry.h"
#include "engine/world.h"
#include "game/economy/money_stats.h"
#include "game/flow/analytics.h"

namespace game {

void OrderController::EnqueueOrders() {
  _orderQueue.clear();
  for (Order& order : _orders) {
    if (order.IsCompleted()) continue;
    // The order's subscriptions belong to this controller, so they end when the map is unloaded.
    order.InitOrder(lifetime());
    // The queue holds pointers into _orders, so that vector must not grow or shrink while an order
    // waits or is current.
    _orderQueue.push_back(&order);
  }
}

void OrderController::GenerateNextOrder() {
  if (_orderQueue.empty()) {
    AllOrdersCompleted.Raise();
    return;
  }
  _currentOrder = _orderQueue.front();
  _orderQueue.pop_front();
  MoneyStats::Of(world()).ResetSpentMoneyCount();
  // Subscribed before the test below, because an order already completed raises OrderCompleted
  // from within that branch and would otherwise go uncounted.
  _currentOrder->OrderCompleted.Subscribe(lifetime(), [this] { OnOrderCompleted(); });
  if (_currentOrder->IsCompleted()) {
    // Completed while it waited (all its buildings belong to earlier orders too): it completes again
    // through this controller and pays its reward a second time.
    _currentOrder->OnOrderCompleted(world());
    return;
  }
  _currentOrder->OrderUpdated.Subscribe(lifetime(), [this] { OnOrderUpdated(); });
  _currentOrder->StartOrder();
  OrderGenerated.Raise();
}

void OrderController::BeginOrder() {
  if (Analytics* analytics = Analytics::Instance(world()))
    analytics->LevelEvent(world().prefs().GetInt(kOrdersCompleteKey, 0) + 1, LevelState::start);
  OrderBegun.Raise();
}

engine::Transform* OrderController::OrderTarget() const {
  return _currentOrder ? _currentOrder->OrderTarget() : nullptr;
}

int OrderController::CompletedOrdersCount() const {
  return static_cast<int>(
      std::count_if(_orders.begin(), _orders.end(), [](const Order& o) { return o.IsCompleted(); }));
}

void OrderController::OnOrderCompleted() {
  _currentOrder->OrderCompleted.UnsubscribeAll(lifetime());
  _currentOrder->OrderUpdated.UnsubscribeAll(lifetime());
  engine::Prefs& prefs = world().prefs();
  // With 4 stored, BeginOrder reports level 5 as started; this reports 5 as completed and stores
  // 5.
  const int completed = prefs.GetInt(kOrdersCompleteKey, 0) + 1;
  prefs.SetInt(kOrdersCompleteKey, completed);
  if (Analytics* analytics = Analytics::Instance(world()))
    analytics->LevelEvent(completed, LevelState::complete);
  OrderCompleted.Raise();
}

void OrderController::OnOrderUpdated() { OrderUpdated.Raise(_currentOrder->OrderData()); }

void OrderController::Register(engine::ComponentRegistry& registry) {
  registry.Register<OrderController>("OrderController")
      .Field("_orders", &OrderController::_orders)
      .Operation("BeginOrder", &OrderController::BeginOrder)
      .Operation("GenerateNextOrder", &OrderController::GenerateNextOrder);
}

}  // namespace game
