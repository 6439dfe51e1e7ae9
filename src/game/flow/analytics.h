#pragma once
// Reports the player's progress as level events: every order is a level.
#include "game/common/game_types.h"
#include "game/common/singleton.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class Analytics : public Singleton<Analytics> {
 public:
  /// Sends the "level" event ("levelID", "state"), flushes it, and sends the design event
  /// "level:<levelID>:<state>". Without an event client only the design event goes out.
  void LevelEvent(int levelID, LevelState state);
  /// Reports that a checkpoint could not be written: the "save" event ("state": "failed"), flushed, and
  /// the design event "save:failed".
  void SaveFailed();

  /// Registers "Analytics".
  static void Register(engine::ComponentRegistry& registry);

 protected:
  /// Takes the place of the base's step: the object survives scene changes and the services are
  /// initialised. The instance is registered only by the first read of Instance.
  void Awake() override;
};

}  // namespace game
