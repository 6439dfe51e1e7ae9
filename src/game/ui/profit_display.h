#pragma once
// A text that shows the running profit of the current order: its reward, less every charge, plus
// every refund. The reward's own payment, once the order's last building is powered, is already counted.
#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "game/common/game_types.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OrderController;

class ProfitDisplay : public engine::Component {
 public:
  /// Takes the Text on its own object and follows new orders, charges and payments; once (later calls
  /// do nothing).
  void Init();
  bool isInit() const { return _isInit; }
  /// The running profit, in money units.
  std::int32_t winMoney() const { return _winMoney; }

  /// Registers "ProfitDisplay" with its scene field `_orderController`.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void OnDestroy() override;

 private:
  void UpdateRevenue();
  void OnPlayerPayed(std::int32_t count);
  void OnPlayerCharged(std::int32_t count);
  void OnOrderUpdated(const OrderData& data);
  void UpdateText();

  OrderController* _orderController = nullptr;
  engine::Handle<engine::Text> _text;
  std::int32_t _winMoney = 0;
  bool _isInit = false;
  // The current order's buildings are all powered: the next payment is its reward.
  bool _orderPowered = false;

  engine::Handle<OrderController> orderControllerWatch_;
  engine::SubscriptionId generatedSubscription_ = 0;
  engine::SubscriptionId updatedSubscription_ = 0;
  engine::SubscriptionId chargedSubscription_ = 0;
  engine::SubscriptionId payedSubscription_ = 0;
};

}  // namespace game
