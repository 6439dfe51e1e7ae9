#include "game/network/interaction_controller.h"

#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/economy/building.h"
#include "game/network/electric_pole.h"
#include "game/network/touch_targets.h"
#include "game/trees/interactive_tree.h"

namespace game {

namespace {

// Far enough to reach every corner of a map from the camera at its highest zoom.
constexpr float kRayLength = 500.0f;

std::optional<engine::RaycastHit> CastFromMainCamera(engine::World& world, engine::Vec2 screenPoint,
                                                     engine::LayerMask mask) {
  engine::Camera* camera = world.mainCamera();
  if (!camera) return std::nullopt;
  return world.physics().Raycast(camera->ScreenPointToRay(screenPoint), kRayLength, mask);
}

// The first component implementing IInteractiveGO on `object` or its ancestors.
engine::Component* FindInteractiveInParent(engine::Object& object) {
  for (engine::Object* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<IInteractiveGO*>(c.get())) return c.get();
  return nullptr;
}

// Trees take presses only in chainsaw mode, and only while they stand.
bool Accepts(engine::Component& target, InteractionMode mode) {
  auto* tree = dynamic_cast<InteractiveTree*>(&target);
  if (!tree) return true;
  return mode == InteractionMode::TreeCut && !tree->IsCut();
}

// The colour of pole a plant mode drags out; none in the chainsaw mode and without a mode.
std::optional<PoleType> PlantedType(InteractionMode mode) {
  switch (mode) {
    case InteractionMode::YellowPolePlant:
      return PoleType::Yellow;
    case InteractionMode::BluePolePlant:
      return PoleType::Blue;
    case InteractionMode::RedPolePlant:
      return PoleType::Red;
    default:
      return std::nullopt;
  }
}

}  // namespace

engine::Component* InteractionController::PressTarget(engine::Vec2 screenPoint) {
  const InteractionMode mode = _currentMode;
  auto taken = [mode](engine::Object& object) -> engine::Component* {
    engine::Component* target = FindInteractiveInParent(object);
    return target && Accepts(*target, mode) ? target : nullptr;
  };
  std::optional<engine::RaycastHit> hit = CastFromMainCamera(world(), screenPoint, _interactiveMask);
  if (hit && hit->collider)
    if (engine::Component* target = taken(hit->collider->object())) return target;
  // A finger is wider than a pole: a press that just misses, or lands on a tree or a rock in front,
  // takes the nearest thing drawn within the finger's reach.
  return NearestTouchTarget(world(), screenPoint, _interactiveMask, taken);
}

bool InteractionController::DraggedPoleMeetsABuilding() {
  IInteractiveGO* held = CurrentInteractive();
  engine::Transform* dragged = held ? held->TransformOfInterest() : nullptr;
  auto* pole = dragged ? dragged->object().GetComponent<ElectricPole>() : nullptr;
  // Only a pole dragged out of what was pressed is moved to a house: not the pressed object itself.
  if (!pole || static_cast<IInteractiveGO*>(pole) == held) return true;
  return pole->IsNearBuilding();
}

IInteractiveGO* InteractionController::CurrentInteractive() const {
  return _interactiveComponent ? _interactiveTarget : nullptr;
}

void InteractionController::SetInteractionMode(InteractionMode interactionMode) {
  _currentMode = interactionMode;
  InteractionModeSwitched.Raise(interactionMode);
}

void InteractionController::OnPointerDown(const engine::PointerEvent& e) {
  // A second finger cannot take over what the first one holds.
  if (CurrentInteractive()) return;
  engine::Component* target = PressTarget(e.position);
  if (!target) return;
  _interactiveComponent = engine::Handle<engine::Component>(target);
  _interactiveTarget = dynamic_cast<IInteractiveGO*>(target);
  auto* tree = dynamic_cast<InteractiveTree*>(target);
  _interactiveTarget->BeginInteract({_currentMode, e.worldPosition});
  if (tree && tree->IsCut()) ++_treesCut;
}

void InteractionController::OnDisable() { LetGo(&IInteractiveGO::CancelInteract); }

void InteractionController::OnBeginDrag(const engine::PointerEvent&) {
  IInteractiveGO* held = CurrentInteractive();
  if (!held) return;
  // Read only now: a press on a station or pole has just made the child pole that is to be followed.
  _currentInteractiveTransform = held->TransformOfInterest();
  InteractiveTargetTransformChanged.Raise(_currentInteractiveTransform);
}

void InteractionController::OnDrag(const engine::PointerEvent& e) {
  IInteractiveGO* held = CurrentInteractive();
  if (!held) return;
  std::optional<engine::RaycastHit> hit = CastFromMainCamera(world(), e.position, _groundMask);
  if (!hit) return;
  held->ContinueInteract({_currentMode, hit->point});
  // The ray through a finger on a roof meets the ground behind the house, where the pole may miss the
  // house: then it is put at the house the finger is on, which it connects to if it can reach it.
  std::optional<PoleType> type = PlantedType(_currentMode);
  if (!type || DraggedPoleMeetsABuilding()) return;
  if (Building* building = BuildingUnderFinger(world(), e.position, *type)) {
    const engine::Vec3 foot = building->transform().position();
    if (IInteractiveGO* still = CurrentInteractive()) still->ContinueInteract({_currentMode, {foot.x, hit->point.y, foot.z}});
  }
}

void InteractionController::OnPointerUp(const engine::PointerEvent&) { LetGo(&IInteractiveGO::EndInteract); }

void InteractionController::OnPointerCancel(const engine::PointerEvent&) {
  LetGo(&IInteractiveGO::CancelInteract);
}

void InteractionController::LetGo(void (IInteractiveGO::*step)(const InteractionData&)) {
  // The raw pointer says a press was accepted; the handle says whether its object still exists. A held
  // object destroyed mid-press gets no call, but the camera is still told to stop following it.
  if (!_interactiveTarget) return;
  if (IInteractiveGO* held = CurrentInteractive()) (held->*step)({_currentMode, engine::Vec3(0.0f)});
  _interactiveTarget = nullptr;
  _interactiveComponent = {};
  _currentInteractiveTransform = nullptr;
  InteractiveTargetTransformChanged.Raise(nullptr);
}

void InteractionController::Register(engine::ComponentRegistry& registry) {
  registry.Register<InteractionController>("InteractionController")
      .Field("_groundMask", &InteractionController::_groundMask)
      .Field("_interactiveMask", &InteractionController::_interactiveMask);
}

}  // namespace game
