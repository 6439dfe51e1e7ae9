/*
 * Refills the summary texts from the money ledger each time the panel is enabled, skipping texts
 * the scene left unset.
 */
#include "game/ui/order_completion_data_panel.h"

#include "engine/registry/component_registry.h"
#include "game/economy/money_stats.h"
#include "game/ui/ui_text_formats.h"

namespace game {

void OrderCompletionDataPanel::OnEnable() {
  const MoneyStats& ledger = MoneyStats::Of(world());
  const std::int32_t earned = ledger.MoneyEarned();
  const std::int32_t spent = ledger.MoneySpent();
  if (_income) _income->SetText(FormatSummaryIncome(earned));
  if (_costs) _costs->SetText(FormatSummaryCosts(spent));
  if (_profit) {
    _profit->SetText(FormatSummaryProfit(earned - spent));
    // A loss must not read as a gain: the lose panel shows it in red.
    if (!_gainColor) _gainColor = _profit->color();
    // Break-even counts as a gain: 300 earned and 300 spent keeps the scene's colour, while 350
    // spent gives -50 and the loss colour. Setting it on both outcomes lets a gain after a loss
    // drop the red.
    _profit->SetColor(earned - spent < 0 ? kLossColor : *_gainColor);
  }
}

void OrderCompletionDataPanel::Register(engine::ComponentRegistry& registry) {
  registry.Register<OrderCompletionDataPanel>("OrderCompletionDataPanel")
      .Field("_income", &OrderCompletionDataPanel::_income)
      .Field("_costs", &OrderCompletionDataPanel::_costs)
      .Field("_profit", &OrderCompletionDataPanel::_profit);
}

}  // namespace game
