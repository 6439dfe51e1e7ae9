/*
 * Shows the player's money, written once at the start and again on each change event.
 */
#include "game/ui/money_counter.h"

#include "engine/registry/component_registry.h"
#include "game/economy/money_stats.h"
#include "game/ui/ui_text_formats.h"

namespace game {

void MoneyCounter::InitMoneyCounter() {
  // The handle comes first because UpdateText writes through it; the event brings only later
  // amounts, so the current one is written directly.
  _text = engine::Handle<engine::Text>(object().GetComponent<engine::Text>());
  UpdateText(MoneyStats::Of(world()).CurrentMoney());
  MoneyStats::MoneyCountUpdated.Subscribe(lifetime(), [this](std::int32_t money) { UpdateText(money); });
}

void MoneyCounter::UpdateText(std::int32_t money) {
  if (engine::Text* text = _text.get()) text->SetText(FormatMoney(money));
}

void MoneyCounter::Register(engine::ComponentRegistry& registry) {
  registry.Register<MoneyCounter>("MoneyCounter");
}

}  // namespace game
