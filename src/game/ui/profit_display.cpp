#include "game/ui/profit_display.h"

#include "engine/registry/component_registry.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_controller.h"
#include "game/ui/ui_text_formats.h"

namespace game {

void ProfitDisplay::Init() {
  if (_isInit) return;
  _text = engine::Handle<engine::Text>(object().GetComponent<engine::Text>());
  if (_orderController) {
    orderControllerWatch_ = engine::Handle<OrderController>(_orderController);
    generatedSubscription_ =
        _orderController->OrderGenerated.Subscribe(lifetime(), [this] { UpdateRevenue(); });
    updatedSubscription_ = _orderController->OrderUpdated.Subscribe(
        lifetime(), [this](const OrderData& data) { OnOrderUpdated(data); });
  }
  chargedSubscription_ =
      MoneyStats::PlayerCharged.Subscribe(lifetime(), [this](std::int32_t count) { OnPlayerCharged(count); });
  payedSubscription_ =
      MoneyStats::PlayerPayed.Subscribe(lifetime(), [this](std::int32_t count) { OnPlayerPayed(count); });
  _isInit = true;
}

void ProfitDisplay::OnDestroy() {
  if (OrderController* controller = orderControllerWatch_.get()) {
    controller->OrderGenerated.Unsubscribe(generatedSubscription_);
    controller->OrderUpdated.Unsubscribe(updatedSubscription_);
  }
  MoneyStats::PlayerCharged.Unsubscribe(chargedSubscription_);
  MoneyStats::PlayerPayed.Unsubscribe(payedSubscription_);
}

void ProfitDisplay::UpdateRevenue() {
  // Raised by a generated order, so there is one; a controller that never had one shows nothing new.
  Order* order = _orderController ? _orderController->CurrentOrder() : nullptr;
  if (!order) return;
  _winMoney = order->WinMoney();
  _orderPowered = false;
  UpdateText();
}

void ProfitDisplay::OnOrderUpdated(const OrderData& data) {
  // The progress of the last building is announced before the order pays its reward.
  _orderPowered = data.BuildingsInOrder > 0 && data.BuildingsPowered >= data.BuildingsInOrder;
}

void ProfitDisplay::OnPlayerPayed(std::int32_t count) {
  // The profit started at the reward, so its payment is not added again.
  if (_orderPowered) return;
  _winMoney += count;
  UpdateText();
}

void ProfitDisplay::OnPlayerCharged(std::int32_t count) {
  _winMoney -= count;
  UpdateText();
}

void ProfitDisplay::UpdateText() {
  if (engine::Text* text = _text.get()) text->SetText(FormatRunningProfit(_winMoney));
}

void ProfitDisplay::Register(engine::ComponentRegistry& registry) {
  registry.Register<ProfitDisplay>("ProfitDisplay")
      .Field("_orderController", &ProfitDisplay::_orderController)
      .Required();
}

}  // namespace game
