// The child side of a pole: following the finger, the placement test, the building search, the wires,
// and being planted or attached.
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/world.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/network/electric_pole.h"
#include "game/network/visuals/electric_level_display.h"
#include "game/trees/interactive_tree.h"

namespace game {

namespace {

engine::Vec3 WorldPoint(const engine::Transform* t) { return t ? t->position() : engine::Vec3(0.0f); }

engine::Transform* At(std::span<engine::Transform* const> list, std::size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

}  // namespace

void ElectricPole::FollowParent(engine::Vec3 parentPosition, engine::Vec3 groundPoint,
                                std::span<engine::Transform* const> parentTargets) {
  engine::Vec3 d = parentPosition - groundPoint;
  float reach = _distance;
  if (glm::dot(d, d) > reach * reach) {
    // At the edge of the reach, on the line towards the finger, at the height the pole had.
    engine::Vec3 c = engine::ClampLength(d, reach);
    transform().SetPosition({parentPosition.x - c.x, transform().position().y, parentPosition.z - c.z});
  } else {
    transform().SetPosition(groundPoint);
  }
  transform().LookAt(parentPosition);
  // One placement test per step, whose answer the pole's per-frame feedback reuses.
  const bool nearBuilding = IsNearBuilding();
  const bool canStand = TestPlacementForThisFrame();
  if (nearBuilding && canStand) {
    EnableLineRenderers(true);
    SetPoleVisible(false);
    ::game::Building* building = Building();
    SetLineRendererToBuiliding(building ? building->Target() : nullptr, parentTargets);
  } else {
    SetPoleVisible(true);
    EnableLineRenderers(canStand);
    SetLineRendererPositions(parentTargets);
  }
}

bool ElectricPole::TestPlacementForThisFrame() {
  frameAnswer_ = {world().time().frameCount, world().physics().changeCount(), CanBePlacedHere()};
  return frameAnswer_.canStand;
}

bool ElectricPole::CanBePlacedHereThisFrame() {
  // Still this frame's answer only if nothing that the test reads has changed since: the physics world
  // (colliders added, removed, moved) and this pole itself (moved, placed, wired anew; see
  // ForgetFrameAnswer).
  if (frameAnswer_.frame == world().time().frameCount &&
      frameAnswer_.physicsChanges == world().physics().changeCount())
    return frameAnswer_.canStand;
  return TestPlacementForThisFrame();
}

void ElectricPole::OnTransformChanged() { ForgetFrameAnswer(); }

engine::Collider* ElectricPole::OwnCollider() const {
  return object().GetComponentInChildren<engine::Collider>();
}

bool ElectricPole::CanBePlacedHere() const {
  engine::PhysicsWorld& physics = world().physics();
  const engine::Collider* own = OwnCollider();
  for (engine::Collider* c : physics.OverlapSphere(transform().position(), kFootprintRadius, _obstacleMask)) {
    if (c == own) continue;
    // A pole may be dropped onto an unpowered building of its own colour; anything else blocks it.
    const ::game::Building* building = c->object().GetComponentInParent<::game::Building>();
    if (!building || building->IsBeingPowered() || building->PoleType() != _poleType) return false;
  }
  return !WireBlockedByTree();
}

bool ElectricPole::WireBlockedByTree() const {
  if (!_hasWireSource) return false;
  for (std::size_t i = 0; i < kWireCount; ++i)
    if (WireBlocked(i)) return true;
  return false;
}

bool ElectricPole::WireBlocked(std::size_t index) const {
  if (index >= _targets.size() || index >= _lineRenderersTargets.size()) return false;
  engine::Object* source = _lineRenderersTargets[index].get();
  if (!_targets[index] || !source) return false;
  auto hit =
      world().physics().Linecast(_targets[index]->position(), source->transform().position(), _obstacleMask);
  // Only the first collider on the line counts: a tree behind another obstacle does not block.
  return hit && hit->collider && hit->collider->object().GetComponentInParent<InteractiveTree>() != nullptr;
}

bool ElectricPole::IsNearBuilding() {
  for (engine::Collider* c : world().physics().OverlapSphere(transform().position(), kBuildingSearchRadius)) {
    ::game::Building* building = c->object().GetComponentInParent<::game::Building>();
    if (building && !building->IsBeingPowered() && building->PoleType() == _poleType) {
      _building = engine::Handle<::game::Building>(building);
      return true;
    }
  }
  return false;
}

void ElectricPole::SetWire(std::size_t index, engine::Vec3 from, engine::Vec3 to) {
  if (index >= _lineRenderers.size() || !_lineRenderers[index]) return;
  engine::LineRenderer& wire = *_lineRenderers[index];
  wire.SetPositionCount(2);
  wire.SetPosition(0, from);
  wire.SetPosition(1, to);
}

void ElectricPole::SetLineRendererPositions(std::span<engine::Transform* const> targets) {
  std::vector<engine::Handle<engine::Object>> source;
  for (std::size_t i = 0; i < kWireCount; ++i) {
    engine::Transform* from = At(targets, i);
    SetWire(i, WorldPoint(from), WorldPoint(At(_targets, i)));
    source.emplace_back(from ? &from->object() : nullptr);
  }
  if (!_hasWireSource || source != _lineRenderersTargets) ForgetFrameAnswer();
  _lineRenderersTargets = std::move(source);
  _hasWireSource = true;
}

void ElectricPole::SetLineRendererToBuiliding(engine::Transform* buildingTarget,
                                              std::span<engine::Transform* const> fromTargets) {
  for (std::size_t i = 0; i < kWireCount; ++i)
    SetWire(i, WorldPoint(At(fromTargets, i)), WorldPoint(buildingTarget));
}

void ElectricPole::EnableLineRenderers(bool enabled) {
  for (engine::LineRenderer* wire : _lineRenderers)
    if (wire) wire->SetEnabled(enabled);
}

void ElectricPole::SetPoleVisible(bool value) {
  if (_mesh) _mesh->object().SetActive(value);
  if (_electricLevelDisplay) _electricLevelDisplay->object().SetActive(value);
}

void ElectricPole::SetGreenCircle(bool visible) {
  if (_greenCirclePanel) _greenCirclePanel->SetActive(visible);
}

void ElectricPole::PlacePole(std::span<engine::Transform* const> targets) {
  ForgetFrameAnswer();
  SetGreenCircle(true);
  _placedData = PlacedPoleData({.poleType = _poleType,
                                .polePosition = transform().position(),
                                .targetPositions = PlacedPoleData::AttachmentPoints(targets),
                                .energyLevel = _energyLevel,
                                .childCount = _childCount,
                                .isInBuilding = false,
                                .id = _id,
                                .parentID = _parentID,
                                .isPlaced = true,
                                .canPlace = true});
  PolePlaced.Raise(this);
  if (_energyLevel < kLastPoleLevel) LastPolePlacedOnGround.Raise(this);
  MoneyStats::Of(world()).Charge(_cost);
}

void ElectricPole::PlaceToBuilding(engine::Transform* buildingTarget,
                                   std::span<engine::Transform* const> fromTargets) {
  ForgetFrameAnswer();
  SetPoleVisible(false);
  SetGreenCircle(false);
  _placedData = PlacedPoleData({.poleType = _poleType,
                                .polePosition = transform().position(),
                                .targetPositions = PlacedPoleData::AttachmentPoints(fromTargets),
                                .energyLevel = _energyLevel,
                                .childCount = _childCount,
                                .isInBuilding = true,
                                .id = _id,
                                .parentID = _parentID,
                                .buildingTargetPos = PlacedPoleData::PointOrOrigin(buildingTarget),
                                .isPlaced = true,
                                .canPlace = true});
  // Charged before the building is powered: powering may complete the order, which pays its reward and
  // writes the checkpoint, and the checkpoint must hold the money as the move leaves it. Running out of
  // money is judged once the reward is in.
  MoneyStats& ledger = MoneyStats::Of(world());
  MoneyStats::DeferredMoneyCheck afterTheReward(ledger);
  ledger.Charge(_cost);
  if (::game::Building* building = Building()) building->PowerBuilding(false);
}

}  // namespace game
