#pragma once
// Writes a message into a UI text, for looking at values on a device.
#include <string>

#include "engine/core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class DebugTextDisplayer : public engine::Component {
 public:
  /// Sets the text on this object to `message`; nothing when it has none.
  void DisplayDebugLogText(const std::string& message);

  /// Registers "DebugTextDisplayer".
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;

 private:
  engine::Handle<engine::Text> _text;
};

}  // namespace game
