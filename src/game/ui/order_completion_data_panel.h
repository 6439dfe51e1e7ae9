#pragma once
// The order summary: income, costs and profit of the order, read from the ledger whenever the panel
// is opened.
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OrderCompletionDataPanel : public engine::Component {
 public:
  /// The colour of a loss in the profit line; a gain keeps the colour the scene gives the text.
  static constexpr engine::Vec4 kLossColor{0.93f, 0.3f, 0.25f, 1.0f};

  /// Registers "OrderCompletionDataPanel" with its scene fields `_income`, `_costs` and `_profit`.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void OnEnable() override;

 private:
  engine::Text* _income = nullptr;
  engine::Text* _costs = nullptr;
  engine::Text* _profit = nullptr;
  // The profit text's colour as the scene set it, taken the first time the panel opens.
  std::optional<engine::Vec4> _gainColor;
};

}  // namespace game
