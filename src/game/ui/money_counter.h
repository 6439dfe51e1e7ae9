#pragma once
// A text that shows the player's current money.
#include <cstdint>

#include "engine/core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class MoneyCounter : public engine::Component {
 public:
  /// Takes the Text on its own object, writes the current money and follows every later change. The
  /// subscription ends with this counter, so a later map's money never reaches it.
  void InitMoneyCounter();

  /// Registers "MoneyCounter".
  static void Register(engine::ComponentRegistry& registry);

 private:
  void UpdateText(std::int32_t money);

  engine::Handle<engine::Text> _text;
};

}  // namespace game
