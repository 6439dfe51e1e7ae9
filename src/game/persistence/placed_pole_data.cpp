#include "game/persistence/placed_pole_data.h"

#include "engine/scene/transform.h"

namespace game {
namespace {

engine::Vec3 WorldPositionOrOrigin(const engine::Transform* transform) {
  return transform ? transform->position() : engine::Vec3(0.0f);
}

}  // namespace

PlacedPoleData::PlacedPoleData(game::PoleType poleType, engine::Vec3 polePosition,
                               std::span<engine::Transform* const> targets, float energyLevel,
                               std::int32_t childCount, std::int32_t id, std::int32_t parentID,
                               bool isInBuilding, bool isPlaced, const engine::Transform* buildingTargetPos,
                               bool canPlace)
    : PlacedPoleData(poleType, polePosition,
                     {WorldPositionOrOrigin(targets.size() > 0 ? targets[0] : nullptr),
                      WorldPositionOrOrigin(targets.size() > 1 ? targets[1] : nullptr)},
                     energyLevel, childCount, isInBuilding, id, parentID,
                     WorldPositionOrOrigin(buildingTargetPos), isPlaced, canPlace) {}

PlacedPoleData::PlacedPoleData(game::PoleType poleType, engine::Vec3 polePosition,
                               std::array<engine::Vec3, 2> targetPositions, float energyLevel,
                               std::int32_t childCount, bool isInBuilding, std::int32_t id,
                               std::int32_t parentID, engine::Vec3 buildingTargetPos, bool isPlaced,
                               bool canPlace)
    : _poleType(poleType),
      _polePosition(polePosition),
      _targetPositions(targetPositions),
      _energyLevel(energyLevel),
      _childCount(childCount),
      _isInBuilding(isInBuilding),
      _id(id),
      _parentID(parentID),
      _buildingTargetPos(buildingTargetPos),
      _isPlaced(isPlaced),
      _canPlace(canPlace) {}

}  // namespace game
