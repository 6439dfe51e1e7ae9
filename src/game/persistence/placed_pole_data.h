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
  /// The record's values, named as the file names them (fields in file order). Build one with
  /// designated initialisers: `PlacedPoleData({.poleType = ..., .id = ...})`.
  struct Definition {
    game::PoleType poleType = game::PoleType::Yellow;
    /// World space.
    engine::Vec3 polePosition{0.0f};
    /// World positions where the pole's two cables start, on the node it hangs from.
    std::array<engine::Vec3, 2> targetPositions{engine::Vec3(0.0f), engine::Vec3(0.0f)};
    float energyLevel = 0.0f;
    std::int32_t childCount = 0;
    bool isInBuilding = false;
    std::int32_t id = 0;
    /// A pole's ID, or a station's (negative) one.
    std::int32_t parentID = 0;
    /// The building's target point; the origin on open ground.
    engine::Vec3 buildingTargetPos{0.0f};
    bool isPlaced = false;
    bool canPlace = false;
  };

  explicit PlacedPoleData(const Definition& definition);
  /// The record's values, to build a changed copy from.
  Definition Values() const {
    return {_poleType, _polePosition, _targetPositions,   _energyLevel, _childCount, _isInBuilding,
            _id,       _parentID,     _buildingTargetPos, _isPlaced,    _canPlace};
  }

  /// The world positions, at this moment, of the first two of `targets` (the attachment points of the
  /// node a pole hangs from); a missing or null one reads as the origin. Only read, not kept.
  static std::array<engine::Vec3, 2> AttachmentPoints(std::span<engine::Transform* const> targets);
  /// The world position of `point`, or the origin when it is null.
  static engine::Vec3 PointOrOrigin(const engine::Transform* point);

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
