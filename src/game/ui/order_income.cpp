/*
 * Formats an order's reward with FormatOrderIncome and writes it into a text wired in the scene;
 * without that text, an update changes nothing.
 */
#include "game/ui/order_income.h"

#include "engine/registry/component_registry.h"
#include "game/ui/ui_text_formats.h"

namespace game {

void OrderIncome::UpdateText(std::int32_t income) {
  if (_orderIncomeText) _orderIncomeText->SetText(FormatOrderIncome(income));
}

void OrderIncome::Register(engine::ComponentRegistry& registry) {
  registry.Register<OrderIncome>("OrderIncome").Field("_orderIncomeText", &OrderIncome::_orderIncomeText);
}

}  // namespace game
