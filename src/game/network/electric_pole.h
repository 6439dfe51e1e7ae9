#pragma once
// A power pole: first a child dragged out of a station or a placed pole, then, once planted on the
// ground or attached to a building, a parent that can feed further poles while it has energy left.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/registry/field_codec.h"
#include "engine/scene/component.h"
#include "game/common/game_types.h"
#include "game/network/child_drag.h"
#include "game/network/interactive_go.h"
#include "game/common/pole_kinds.h"
#include "game/persistence/placed_pole_data.h"

namespace engine {
class Collider;
class ComponentRegistry;
class LineRenderer;
}  // namespace engine

namespace game {

class Building;
class ElectricLevelDisplay;
class ElectricPolePool;
class PricePanel;

class ElectricPole : public engine::Component, public IInteractiveGO, public IElectricSystem {
 public:
  /// Process-wide: a pole with energy below 0.1 (the last of its chain) has been planted on the ground.
  static inline engine::Event<ElectricPole*> LastPolePlacedOnGround{"ElectricPole.LastPolePlacedOnGround"};
  /// Process-wide: a pole with energy below 0.1 has been removed with the chainsaw.
  static inline engine::Event<ElectricPole*> LastPoleRemoved{"ElectricPole.LastPoleRemoved"};

  /// Process-wide: a new pole has been taken out of a station or a pole, to be dragged (the child).
  static inline engine::Event<ElectricPole*> PolePickedUp{"ElectricPole.PolePickedUp"};
  /// Process-wide: a dragged pole has been planted on the ground (any energy level).
  static inline engine::Event<ElectricPole*> PolePlaced{"ElectricPole.PolePlaced"};

  /// Energy of one step; a child has its parent kind's energyDrop of them less than its parent.
  static constexpr float kEnergyStep = 0.2f;
  /// Below this energy level a pole can feed nothing: it is the last pole of its chain.
  static constexpr float kLastPoleLevel = 0.1f;
  /// Width in world units of both ends of both wires.
  static constexpr float kWireWidth = 0.15f;
  /// Radius in world units of the footprint that obstacles may not overlap.
  static constexpr float kFootprintRadius = 0.3f;
  /// Radius in world units within which an unpowered building of the pole's colour is found.
  static constexpr float kBuildingSearchRadius = 0.5f;

  // IInteractiveGO: the child being dragged out of this pole while there is one, else this pole.
  engine::Transform* TransformOfInterest() override;
  /// A press: in TreeCut mode a pole without children is removed and refunded; in a plant mode a new
  /// child of that colour is taken from the pool, if this pole can feed it and the player can pay.
  void BeginInteract(const InteractionData& data) override;
  /// A drag step: moves the child towards the ground point within its reach and redraws its wires.
  void ContinueInteract(const InteractionData& data) override;
  /// The release: the child is planted, attached to a building or sent back to its pool.
  void EndInteract(const InteractionData& data) override;
  void CancelInteract(const InteractionData& data) override;

  // IElectricSystem: positive, issued by the pole pool.
  std::int32_t ID() const override { return _id; }
  /// One placed child of `type` has been removed: the count drops, a red pole may feed red again.
  void DettachPole(PoleType type) override;

  /// Set-up as a new pole (once per activation): price, modes, reach, wire widths, energy bar, IDs and
  /// the subscription to mode switches. `pool` is not owned.
  void Init(ElectricPolePool* pool, float energyLevel, std::int32_t id, std::int32_t parentID);
  /// The energy level of a child of this pole, in single precision.
  float GetNextEnergyLevel() const;
  /// The energy level of a child of a pole of `parentType` at `parentLevel`, in single precision.
  static float NextEnergyLevel(::game::PoleType parentType, float parentLevel);
  /// The reach in world units of a pole of `type`.
  static float ReachOf(::game::PoleType type);
  /// The table row of `type` (the first row for a number outside PoleType).
  static const PoleKind& KindOf(::game::PoleType type);
  /// Child side of a drag step, for a parent pole or a station: moves this pole towards `groundPoint`
  /// within its reach of `parentPosition` (world units), turns it to the parent, and either previews an
  /// attachment to a building or draws its wires from `parentTargets` where it may stand.
  void FollowParent(engine::Vec3 parentPosition, engine::Vec3 groundPoint,
                    std::span<engine::Transform* const> parentTargets);

  /// Child side of planting on the ground: record, last-pole event, charge.
  void PlacePole(std::span<engine::Transform* const> targets);
  /// Child side of attaching: hide, record, power the found building, then charge.
  void PlaceToBuilding(engine::Transform* buildingTarget, std::span<engine::Transform* const> fromTargets);

  /// The placement test: no blocking obstacle within the footprint, no wire crossing an uncut tree first.
  bool CanBePlacedHere() const;
  /// The placement test as of this frame, for the per-frame feedback: the answer of this frame's drag
  /// step while neither the physics world nor this pole has changed since, else a new test.
  bool CanBePlacedHereThisFrame();
  /// The wire half of the placement test: a wire's line to its source meets an uncut tree first.
  bool WireBlockedByTree() const;
  /// The building search: an unpowered building of this colour within 0.5 units; remembered on success.
  bool IsNearBuilding();

  /// Both wires from `targets` to this pole's attachment points; `targets` becomes the wire source.
  void SetLineRendererPositions(std::span<engine::Transform* const> targets);
  /// Both wires from `fromTargets` to `buildingTarget`; the wire source is unchanged.
  void SetLineRendererToBuiliding(engine::Transform* buildingTarget,
                                  std::span<engine::Transform* const> fromTargets);
  /// Draws both wires or neither.
  void EnableLineRenderers(bool enabled);
  /// Shows or hides the mesh and the energy display together.
  void SetPoleVisible(bool value);

  /// The saved record with the current child count written in; none before the pole was first placed.
  std::optional<PlacedPoleData> GetPlacedData();
  /// Restores this pole (fresh from the pool, not owned) from a saved record; a record not marked placed
  /// leaves it inactive.
  void SetState(const PlacedPoleData& data, ElectricPolePool* pool);
  /// Handler of InteractionController.InteractionModeSwitched: shows or hides the price tag.
  void OnInteractionModeSwitched(InteractionMode mode);

  // Read-only views.
  const std::vector<engine::Transform*>& Targets() const { return _targets; }
  engine::Transform* Mesh() const { return _mesh; }
  const std::vector<engine::LineRenderer*>& LineRenderers() const { return _lineRenderers; }
  /// The reach in world units: how far from its parent this pole can be dragged.
  float Distance() const { return _distance; }
  /// The layers whose colliders can block this pole's footprint or its wires.
  engine::LayerMask ObstacleMask() const { return _obstacleMask; }
  /// The building found by the last successful building search, or null.
  ::game::Building* Building() const;
  /// The child being dragged out of this pole, or null.
  ElectricPole* ChildPole() const;
  ::game::PoleType PoleType() const { return _poleType; }
  std::int32_t ParentID() const { return _parentID; }
  float EnergyLevel() const { return _energyLevel; }
  std::int32_t ChildCount() const { return _childCount; }
  bool CanPlacePoles() const { return _canPlacePoles; }
  /// The price in money units, also what a removal gives back.
  std::int32_t Cost() const { return _cost; }
  bool IsInit() const { return _isInit; }
  InteractionMode CurrentMode() const { return _currentMode; }
  /// The saved record as it stands, or null before the pole was first placed.
  const PlacedPoleData* PlacedData() const { return _placedData ? &*_placedData : nullptr; }
  /// True while the wires have a source to be tested against (not for poles restored from the save file).
  bool HasWireSource() const { return _hasWireSource; }
  /// The pole's own collider: the first active one on its object or its descendants; null while hidden.
  engine::Collider* OwnCollider() const;

  /// Registers "ElectricPole" and its template fields.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void OnDisable() override;
  void OnTransformChanged() override;

 private:
  // Removal in chainsaw mode: refund, back to the pool, the parent told, tag hidden, event.
  void Remove();
  // Each pole has two wires and two attachment points, entries 0 and 1.
  static constexpr std::size_t kWireCount = 2;

  // Runs the placement test and keeps its answer for the rest of the frame.
  bool TestPlacementForThisFrame();
  void ForgetFrameAnswer() { frameAnswer_.frame = -1; }
  void SetWire(std::size_t index, engine::Vec3 from, engine::Vec3 to);
  // A blocking hit on the line of wire `index` to its source: its first hit is an uncut tree.
  bool WireBlocked(std::size_t index) const;
  void ShowPriceTag(bool show);
  void SetGreenCircle(bool visible);

  // Set in the template.
  engine::LayerMask _obstacleMask;
  ::game::PoleType _poleType = ::game::PoleType::Yellow;
  std::vector<engine::LineRenderer*> _lineRenderers;
  std::vector<engine::Transform*> _targets;
  ElectricLevelDisplay* _electricLevelDisplay = nullptr;
  engine::Object* _greenCirclePanel = nullptr;
  PricePanel* _pricePanel = nullptr;

  // Set up at run time.
  engine::Handle<ElectricPolePool> _pool;
  std::vector<InteractionMode> _availableModes;
  engine::Transform* _mesh = nullptr;
  bool _isInit = false;
  ChildDrag _drag;
  std::int32_t _childCount = 0;
  float _distance = 3.0f;
  bool _canPlacePoles = false;
  engine::Handle<::game::Building> _building;
  float _energyLevel = 0.0f;
  std::int32_t _cost = 0;
  std::optional<PlacedPoleData> _placedData;
  std::int32_t _id = 0;
  std::int32_t _parentID = 0;
  // The wire source: the parent's attachment points, held by their objects so a source that is gone
  // reads as missing rather than dangling.
  std::vector<engine::Handle<engine::Object>> _lineRenderersTargets;
  bool _hasWireSource = false;
  InteractionMode _currentMode = InteractionMode::YellowPolePlant;
  engine::SubscriptionId modeSubscription_ = 0;
  // The last placement answer: the frame it was found in and the physics world's change count then.
  struct FrameAnswer {
    long frame = -1;
    std::uint64_t physicsChanges = 0;
    bool canStand = false;
  };
  FrameAnswer frameAnswer_;
};

/// Trace form: the pole's ID, colour and energy level.
nlohmann::json TraceValue(const ElectricPole& pole);

}  // namespace game
