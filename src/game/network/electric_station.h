#pragma once
// A fixed power source of one colour: the root of the network. It feeds one pole at a time; once that
// pole is placed the station is used until the pole is removed again.
#include <cstdint>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/registry/field_codec.h"
#include "engine/scene/component.h"
#include "game/common/game_types.h"
#include "game/network/child_drag.h"
#include "game/network/interactive_go.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class ElectricPole;
class ElectricPolePool;

class ElectricStation : public engine::Component, public IInteractiveGO, public IElectricSystem {
 public:
  /// Energy level of every pole fed by a station, whatever the colours.
  static constexpr float kChildEnergyLevel = 1.0f;

  // IInteractiveGO: the child being dragged out of the station while there is one, else the station.
  engine::Transform* TransformOfInterest() override;
  /// A press in the station's own plant mode, with the station ready and the price affordable, takes a
  /// new pole from the pool and hangs it on the station.
  void BeginInteract(const InteractionData& data) override;
  /// A drag step: the child follows the ground point within its reach; previews a building attachment.
  void ContinueInteract(const InteractionData& data) override;
  /// The release: the child is planted, attached to a building or sent back to its pool.
  void EndInteract(const InteractionData& data) override;
  void CancelInteract(const InteractionData& data) override;

  // IElectricSystem: negative, given by the station manager.
  std::int32_t ID() const override { return _id; }
  /// The pole this station fed has been removed: the station is ready again, whatever the type.
  void DettachPole(PoleType type) override;

  /// Set-up, once: price and modes of its colour, the pool (not owned), "Target", ID and ready flag.
  void Init(ElectricPolePool* pool, std::int32_t id, bool canPlacePoles);
  /// The child named "Target", found at set-up; null before.
  engine::Transform* Target() const { return _target; }
  /// The station may start a drag: false while the pole it fed stands.
  bool CanPlacePoles() const { return _canPlacePoles; }
  /// The shade (of white, multiplying its colours) a used station is drawn with.
  static constexpr float kUsedShade = 0.5f;
  ::game::PoleType PoleType() const { return _poleType; }
  const std::vector<engine::Transform*>& Targets() const { return _targets; }
  /// The pole being dragged out of the station, or null.
  ElectricPole* ChildPole() const;
  /// The price of a pole of the station's colour, in money units.
  std::int32_t Cost() const { return _cost; }
  bool IsInit() const { return _isInit; }

  /// Registers "ElectricStation" and its scene fields.
  static void Register(engine::ComponentRegistry& registry);

 private:
  // Dims the station's look while it is used, and restores it when it is ready again.
  void ShowWhetherUsed();
  // Set in the scene. The station never reads its obstacle mask: tests use the child's own.
  engine::LayerMask _obstacleMask;
  ::game::PoleType _poleType = ::game::PoleType::Yellow;
  std::vector<engine::Transform*> _targets;

  engine::Handle<ElectricPolePool> _pool;
  std::vector<InteractionMode> _availableModes;
  bool _isInit = false;
  ChildDrag _drag;
  engine::Transform* _target = nullptr;
  bool _canPlacePoles = false;
  std::int32_t _cost = 0;
  std::int32_t _id = 0;
};

}  // namespace game
