/*
 * Formats the two counts its caller passes in and writes them to the scene's text, storing
 * neither; without a text it does nothing.
 */
#include "game/ui/order_count.h"

#include "engine/registry/component_registry.h"
#include "game/ui/ui_text_formats.h"

namespace game {

void OrderCount::UpdateText(std::int32_t completed, std::int32_t overall) {
  if (_orderCountText) _orderCountText->SetText(FormatOrderCount(completed, overall));
}

void OrderCount::Register(engine::ComponentRegistry& registry) {
  registry.Register<OrderCount>("OrderCount").Field("_orderCountText", &OrderCount::_orderCountText);
}

}  // namespace game
