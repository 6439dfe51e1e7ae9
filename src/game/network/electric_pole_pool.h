#pragma once
// The map's three pools of ready-made poles, one per colour, the issuer of pole IDs and the registry of
// every pole handed out, through which poles find their parents and the saver finds the poles.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/scene/component.h"
#include "game/common/game_types.h"
#include "game/network/object_pool.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class ElectricPole;
class ElectricStationsManager;
class IElectricSystem;

class ElectricPolePool : public engine::Component {
 public:
  /// Copies made per colour at set-up, so that the first drags of a map need no object creation.
  static constexpr std::int32_t kDefaultPoolSize = 5;

  ElectricPolePool();
  ~ElectricPolePool() override;

  /// Makes the three pools under this object (all copies inactive), once per map.
  void Init();
  /// A free pole of the mode's colour (inactive; the caller sets it up and activates it), entered in the
  /// registry on its first hand-out; null for TreeCut, Null or before set-up. Owned by this object.
  ElectricPole* GetPole(InteractionMode interactionMode);
  /// The next pole ID: 1, 2, 3, ... within the map; once the 32-bit range is used up (a restored ID at
  /// its top), the lowest ID no active pole has.
  std::int32_t GetID();
  /// Makes sure no ID up to `value` is issued again.
  void SetID(std::int32_t value);
  /// The station for a negative ID; for a positive one the first active registered pole with that ID.
  /// Null when nothing matches. Not owned.
  IElectricSystem* GetPoleByID(std::int32_t id) const;
  /// The earliest-registered active pole of `type`, or null.
  ElectricPole* GetPoleByType(PoleType type) const;
  /// The registry: every pole handed out during this map, each once, in order of its first hand-out;
  /// inactive poles stay listed.
  std::vector<ElectricPole*> Poles() const;
  /// The last ID issued (0 at start).
  std::int32_t CurrentID() const { return _currentID; }
  bool IsInit() const { return _isInit; }
  /// Copies made so far for the pool of that mode's colour; 0 for modes without a pool.
  int PoolSize(InteractionMode interactionMode) const;

  /// Registers "ElectricPolePool" and its scene fields (the three templates and the station manager).
  static void Register(engine::ComponentRegistry& registry);

 private:
  using PolePool = ObjectPool<ElectricPole>;

  ElectricPole* _yellowPole = nullptr;
  ElectricPole* _bluePole = nullptr;
  ElectricPole* _redPole = nullptr;
  ElectricStationsManager* _stationManager = nullptr;
  std::unique_ptr<PolePool> _yellowPolePool;
  std::unique_ptr<PolePool> _bluePolePool;
  std::unique_ptr<PolePool> _redPolePool;
  std::int32_t _defaultPoolSize = kDefaultPoolSize;
  bool _isInit = false;
  std::map<InteractionMode, PolePool*> _poolsByInteractionMode;
  // Poles are children of this object and never destroyed in play; handles keep a torn-down map safe.
  std::vector<engine::Handle<ElectricPole>> _poles;
  std::int32_t _currentID = 0;
};

}  // namespace game
