#pragma once
// The order panel's line "Order {completed}/{overall}".
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class OrderCount : public engine::Component {
 public:
  /// Writes the completed and overall orders of the map into the scene's text (if set).
  void UpdateText(std::int32_t completed, std::int32_t overall);

  /// Registers "OrderCount" with its scene field `_orderCountText`.
  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Text* _orderCountText = nullptr;
};

}  // namespace game
