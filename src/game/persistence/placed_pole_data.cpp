/*
 * Turns scene transforms into plain world positions and fills a record from its definition, so
 * that a record never depends on an object that may be destroyed later.
 */
#include "game/persistence/placed_pole_data.h"

#include "engine/scene/transform.h"

namespace game {

engine::Vec3 PlacedPoleData::PointOrOrigin(const engine::Transform* point) {
  return point ? point->position() : engine::Vec3(0.0f);
}

std::array<engine::Vec3, 2> PlacedPoleData::AttachmentPoints(std::span<engine::Transform* const> targets) {
  // The size is tested before indexing, so a short span is fine: a single target at (1, 0, 2)
  // gives {(1, 0, 2), (0, 0, 0)}.
  return {PointOrOrigin(targets.size() > 0 ? targets[0] : nullptr),
          PointOrOrigin(targets.size() > 1 ? targets[1] : nullptr)};
}

PlacedPoleData::PlacedPoleData(const Definition& d)
    : _poleType(d.poleType),
      _polePosition(d.polePosition),
      _targetPositions(d.targetPositions),
      _energyLevel(d.energyLevel),
      _childCount(d.childCount),
      _isInBuilding(d.isInBuilding),
      _id(d.id),
      _parentID(d.parentID),
      _buildingTargetPos(d.buildingTargetPos),
      _isPlaced(d.isPlaced),
      _canPlace(d.canPlace) {}

}  // namespace game
