/*
 * Pushes the order count and the current order's reward into two other components on the same
 * object. Setup runs once, from Awake or from the first update, looks those components up and
 * subscribes to OrderGenerated. Each later event rewrites the texts from the controller's state at
 * that moment.
 */
#include "game/ui/order_panel_controller.h"

#include "engine/registry/component_registry.h"
#include "game/economy/order_controller.h"
#include "game/ui/order_count.h"
#include "game/ui/order_income.h"

namespace game {

void OrderPanelController::Awake() { Init(); }

void OrderPanelController::Init() {
  if (_isInit) return;
  _orderCount = object().GetComponent<OrderCount>();
  _orderIncome = object().GetComponent<OrderIncome>();
  // Must be set before the UpdateOrderUI call below, which calls Init again while the flag is
  // false; otherwise the two would call each other without end.
  _isInit = true;
  if (_orderController) {
    orderControllerWatch_ = engine::Handle<OrderController>(_orderController);
    generatedSubscription_ =
        _orderController->OrderGenerated.Subscribe(lifetime(), [this] { UpdateOrderUI(); });
  }
  UpdateOrderUI();
}

void OrderPanelController::OnDestroy() {
  if (OrderController* controller = orderControllerWatch_.get())
    controller->OrderGenerated.Unsubscribe(generatedSubscription_);
}

void OrderPanelController::UpdateOrderUI() {
  if (!_isInit) Init();
  if (!_orderController) return;
  if (_orderCount)
    _orderCount->UpdateText(_orderController->CompletedOrdersCount(), _orderController->OrderCount());
  // A panel set up with its map, before the first order is generated, has no reward to show yet.
  if (Order* order = _orderController->CurrentOrder(); order && _orderIncome)
    _orderIncome->UpdateText(order->WinMoney());
}

void OrderPanelController::Register(engine::ComponentRegistry& registry) {
  registry.Register<OrderPanelController>("OrderPanelController")
      .Field("_orderController", &OrderPanelController::_orderController);
}

}  // namespace game
