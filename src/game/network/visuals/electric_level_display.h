#pragma once
// A pole's energy bar.
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
class Image;
}  // namespace engine

namespace game {

class ElectricLevelDisplay : public engine::Component {
 public:
  /// Shows an energy level (0 to 1) as the bar's fill amount; nothing without a fill image.
  void SetValue(float value);
  /// The fill image set in the template (not owned); null when there is none.
  engine::Image* Fill() const { return _fill; }

  /// Registers "ElectricLevelDisplay" and its scene field "_fill".
  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Image* _fill = nullptr;
};

}  // namespace game
