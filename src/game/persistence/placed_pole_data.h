#pragma once
// One placed pole as the save file keeps it: its colour, where it stands, where its two cables start,
// its energy, its children and the node it hangs from.
#include <array>
#include <cstdint>
#include <span>

#include "engine/core/math.h"
#include "game/common/game_types.h"

namespace engine {
class Transform;
}

namespace game {

/// A plain value record; it holds copies of positions, never the transforms they came from.
class PlacedPoleData {
 public:
  /// A record for a pole being placed now. `targets` are the attachment points of the node the pole
  /// hangs from: the world positions of the first two are taken at this moment (a missing or null one
  /// reads as the origin). `buildingTargetPos` is the building's target point, or null on open ground
  /// (the origin is then stored). The transforms are only read, not kept.
  PlacedPoleData(game::PoleType poleType, engine::Vec3 polePosition,
                 std::span<engine::Transform* const> targets, float energyLevel, std::int32_t childCount,
                 std::int32_t id, std::int32_t parentID, bool isInBuilding, bool isPlaced,
                 const engine::Transform* buildingTargetPos, bool canPlace);
  /// A record from stored values, given in the order of the fields (used when reading the save file).
  PlacedPoleData(game::PoleType poleType, engine::Vec3 polePosition,
                 std::array<engine::Vec3, 2> targetPositions, float energyLevel, std::int32_t childCount,
                 bool isInBuilding, std::int32_t id, std::int32_t parentID, engine::Vec3 buildingTargetPos,
                 bool isPlaced, bool canPlace);

  game::PoleType PoleType() const { return _poleType; }
  /// World space.
  engine::Vec3 PolePosition() const { return _polePosition; }
  /// World positions where the pole's two cables start, in cable order.
  const std::array<engine::Vec3, 2>& TargetPositions() const { return _targetPositions; }
  float EnergyLevel() const { return _energyLevel; }
  std::int32_t ChildCount() const { return _childCount; }
  bool IsInBuilding() const { return _isInBuilding; }
  std::int32_t ID() const { return _id; }
  /// A pole's ID, or a station's (negative) one.
  std::int32_t ParentID() const { return _parentID; }
  /// World position of the building's target point; the origin when the pole stands on open ground.
  engine::Vec3 BuildingTargetPos() const { return _buildingTargetPos; }
  /// False: the record is skipped when poles are restored.
  bool IsPlaced() const { return _isPlaced; }
  /// The pole's can-place flag as last written into the record.
  bool CanPlacePoles() const { return _canPlace; }

  void UpdateChildCount(std::int32_t count) { _childCount = count; }
  void UpdateCanPlace(bool value) { _canPlace = value; }

  /// Equal values field by field (floats compare as numbers: 0.0 equals -0.0).
  bool operator==(const PlacedPoleData& other) const = default;

 private:
  game::PoleType _poleType;
  engine::Vec3 _polePosition;
  std::array<engine::Vec3, 2> _targetPositions;
  float _energyLevel;
  std::int32_t _childCount;
  bool _isInBuilding;
  std::int32_t _id;
  std::int32_t _parentID;
  engine::Vec3 _buildingTargetPos;
  bool _isPlaced;
  bool _canPlace;
};

}  // namespace game
