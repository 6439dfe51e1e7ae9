#pragma once
// The two interfaces through which the power network is touched and wired.
#include <cstdint>

#include "game/common/game_types.h"

namespace engine {
class Transform;
}

namespace game {

/// Anything the interaction router can hold and drive: stations, poles, trees.
class IInteractiveGO {
 public:
  virtual ~IInteractiveGO() = default;
  /// What the camera follows while this object is held.
  virtual engine::Transform* TransformOfInterest() = 0;
  /// A press landed on this object.
  virtual void BeginInteract(const InteractionData& data) = 0;
  /// The drag that began on it moved to a new ground point.
  virtual void ContinueInteract(const InteractionData& data) = 0;
  /// The press was released.
  virtual void EndInteract(const InteractionData& data) = 0;
  /// The system took the pointer away mid-press: undo what the press started (a pole being dragged goes
  /// back unplaced and uncharged) and complete nothing.
  virtual void CancelInteract(const InteractionData& data) = 0;
};

/// Anything that can be a pole's parent in the network.
class IElectricSystem {
 public:
  virtual ~IElectricSystem() = default;
  /// Stations have negative IDs, poles positive ones; 0 is never issued.
  virtual std::int32_t ID() const = 0;
  /// One child pole of the given type has been removed from this node.
  virtual void DettachPole(PoleType type) = 0;
};

}  // namespace game
