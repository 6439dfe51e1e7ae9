#include "game/ui/order_progress.h"

#include "engine/registry/component_registry.h"
#include "game/economy/order_controller.h"
#include "game/ui/ui_text_formats.h"

namespace game {

void OrderProgress::Init() {
  if (_isInit) return;
  _text = engine::Handle<engine::Text>(object().GetComponent<engine::Text>());
  // The order controller ends with the map, and the subscription with this text at the latest.
  if (_orderController)
    _orderController->OrderUpdated.Subscribe(lifetime(), [this](OrderData data) { UpdateText(data); });
  _isInit = true;
}

void OrderProgress::UpdateText(OrderData data) {
  if (engine::Text* text = _text.get()) text->SetText(FormatOrderProgress(data, _onlyNumbers));
}

void OrderProgress::Register(engine::ComponentRegistry& registry) {
  registry.Register<OrderProgress>("OrderProgress")
      .Field("_orderController", &OrderProgress::_orderController)
      .Field("_onlyNumbers", &OrderProgress::_onlyNumbers);
}

}  // namespace game
