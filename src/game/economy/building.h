#pragma once
// A house or other consumer that waits for a power line of one pole type.
#include <nlohmann/json.hpp>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/common/game_types.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class ScaleBlob;

class Building : public engine::Component {
 public:
  /// The trace name of every building's BuildingPowered.
  static constexpr const char* kBuildingPoweredName = "Building.BuildingPowered";
  /// Raised once, when a player's pole powers the building; the argument is this building.
  engine::Event<Building*> BuildingPowered{kBuildingPoweredName};

  /// The only pole type that can power this building.
  ::game::PoleType PoleType() const { return _poleType; }
  /// The point where power lines end (the child named "Target"); null when the building has none.
  engine::Transform* Target() const { return _target; }
  bool IsBeingPowered() const { return _isBeingPowered; }

  /// Finds the target, switches the light off and shows the bolt sign. Runs once, at creation.
  void InitBuilding();
  /// Lights the building once; `hasBeenPowered` (a state restored from the save file) skips the pulse
  /// and the event. A building already powered ignores the call.
  void PowerBuilding(bool hasBeenPowered);

  /// Registers "Building" and its scene fields.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;

 private:
  ::game::PoleType _poleType = ::game::PoleType::Yellow;
  engine::Object* _boltSign = nullptr;
  engine::Object* _homeLight = nullptr;
  engine::Transform* _target = nullptr;
  // The pulse effect on this object, looked up in InitBuilding; none when the building has none, or
  // once the effect has been removed.
  engine::Handle<ScaleBlob> _scaleBlob;
  bool _isBeingPowered = false;
  bool _isInit = false;
};

/// Trace form: the building's object path.
nlohmann::json TraceValue(const Building& building);

}  // namespace game
