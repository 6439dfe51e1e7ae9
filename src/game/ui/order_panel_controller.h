#pragma once
// Fills the order panel with the offered order: how many orders of the map are done and its reward.
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OrderController;
class OrderCount;
class OrderIncome;

class OrderPanelController : public engine::Component {
 public:
  bool isInit() const { return _isInit; }

  /// Registers "OrderPanelController" with its scene field `_orderController`.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  /// A panel that starts closed sets itself up when it is first opened, and then shows the order that
  /// has just been generated.
  void Awake() override;
  void OnDestroy() override;

 private:
  void Init();
  void UpdateOrderUI();

  OrderController* _orderController = nullptr;
  OrderCount* _orderCount = nullptr;
  OrderIncome* _orderIncome = nullptr;
  bool _isInit = false;

  engine::Handle<OrderController> orderControllerWatch_;
  engine::SubscriptionId generatedSubscription_ = 0;
};

}  // namespace game
