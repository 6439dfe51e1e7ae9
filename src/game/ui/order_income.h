#pragma once
// The order panel's line "YOU WILL GET: {reward}".
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OrderIncome : public engine::Component {
 public:
  /// Writes the reward of the offered order, in money units, into the scene's text (if set).
  void UpdateText(std::int32_t income);

  /// Registers "OrderIncome" with its scene field `_orderIncomeText`.
  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Text* _orderIncomeText = nullptr;
};

}  // namespace game
