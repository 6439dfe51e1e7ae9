/*
 * Passes an energy level straight on to the fill amount of a scene-set image, with no clamping or
 * stored copy here.
 */
#include "game/network/visuals/electric_level_display.h"

#include "engine/registry/component_registry.h"
#include "engine/ui/image.h"

namespace game {

void ElectricLevelDisplay::SetValue(float value) {
  if (_fill) _fill->SetFillAmount(value);
}

void ElectricLevelDisplay::Register(engine::ComponentRegistry& registry) {
  registry.Register<ElectricLevelDisplay>("ElectricLevelDisplay")
      .Field("_fill", &ElectricLevelDisplay::_fill);
}

}  // namespace game
