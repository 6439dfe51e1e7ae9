#pragma once
// The order summary: income, costs and profit of the order, read from the ledger whenever the panel
// is opened.
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OrderCompletionDataPanel : public engine::Component {
 public:
  /// Registers "OrderCompletionDataPanel" with its scene fields `_income`, `_costs` and `_profit`.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void OnEnable() override;

 private:
  engine::Text* _income = nullptr;
  engine::Text* _costs = nullptr;
  engine::Text* _profit = nullptr;
};

}  // namespace game
