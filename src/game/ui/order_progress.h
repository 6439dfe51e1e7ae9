#pragma once
// A text that shows how many buildings of the current order are powered.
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

class OrderProgress : public engine::Component {
 public:
  /// Takes the Text on its own object and follows the order controller's progress; once (later
  /// calls do nothing).
  void Init();
  bool isInit() const { return _isInit; }

  /// Registers "OrderProgress" with its scene fields `_orderController` and `_onlyNumbers`.
  static void Register(engine::ComponentRegistry& registry);

 private:
  void UpdateText(OrderData data);

  OrderController* _orderController = nullptr;
  bool _onlyNumbers = false;
  engine::Handle<engine::Text> _text;
  bool _isInit = false;
};

}  // namespace game
