#include "game/camera/camera_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input/input_system.h"
#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/camera/begin_order_camera_state.h"
#include "game/camera/camera_state_machine.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/camera/default_camera_state.h"
#include "game/camera/pan_out_camera_state.h"
#include "game/economy/order_controller.h"
#include "game/network/interaction_controller.h"

namespace game {

// Defined here because the unique_ptr members need the complete state types, which the header only
// declares.
CameraController::CameraController() = default;
CameraController::~CameraController() = default;

engine::Transform* CameraController::CurrentTarget() const {
  engine::Object* target = _currentTarget.get();
  return target ? &target->transform() : nullptr;
}

ICameraState* CameraController::CurrentState() const {
  return _stateMachine ? _stateMachine->CurrentState() : nullptr;
}

bool CameraController::IsInDefaultState() const { return _stateMachine && _stateMachine->IsInDefaultState(); }

void CameraController::InitCamStateMachine() {
  if (_isInit) return;
  OrderController* orderController = world().FindObjectOfType<OrderController>();
  CameraZoomController* zoomController = object().GetComponent<CameraZoomController>();
  // The states are built before the state machine, which receives plain pointers to them.
  _defaultState = std::make_unique<DefaultCameraState>(*this, zoomController, _cameraMount, _lerpValue);
  _beginOrderState = std::make_unique<BeginOrderCameraState>(orderController, _cameraMount, *this,
                                                             zoomController, _lerpValue);
  _panOutState = std::make_unique<PanOutCameraState>(_cameraMount, zoomController);
  _stateMachine = std::make_unique<CameraStateMachine>(lifetime(), orderController, _beginOrderState.get(),
                                                       _defaultState.get(), _panOutState.get());
  _stateMachine->SetCameraState(_panOutState.get());
  _isInit = true;
}

void CameraController::UpdateTarget(engine::Transform* newTarget) {
  _followsDraggedObject = false;
  _currentTarget = engine::Handle<engine::Object>(newTarget ? &newTarget->object() : nullptr);
  if (!newTarget) return;
  _offset = engine::Vec3(_viewOffset.x, MountPosition().y - newTarget->position().y, _viewOffset.y);
}

void CameraController::UpdateTargetPos() {
  engine::Object* target = _currentTarget.get();
  _targetPos = target ? FollowGoal(target->transform().position()) : _dragPos;
}

engine::Vec3 CameraController::FollowGoal(engine::Vec3 target) const {
  return _followsDraggedObject ? KeepInsideMargins(target) : target + _offset;
}

engine::Vec3 CameraController::KeepInsideMargins(engine::Vec3 target) const {
  // Not the target plus a fixed offset: the followed pole stands at the ground point under the finger,
  // so a view that keeps moving until the pole reaches one spot of the screen drags the ground under a
  // still finger along, the next drag step carries the pole after it, and the pole runs to the end of
  // its reach, away from the finger. Holding still while the pole is well inside the screen breaks
  // that loop; near an edge the view follows only as far as the margin.
  const engine::Vec3 mount = MountPosition();
  const engine::Camera* camera = world().mainCamera();
  if (!camera) return target + _offset;
  const engine::Vec3 seen = camera->WorldToScreenPoint(target);
  if (seen.z <= 0.0f) return target + _offset;
  const engine::Vec2 screen(static_cast<float>(world().screenWidth()), static_cast<float>(world().screenHeight()));
  const engine::Vec2 margin = glm::min(engine::Vec2(kFollowMarginDp * world().pixelRatio()), screen * 0.5f);
  const engine::Vec2 at(seen.x, seen.y);
  const engine::Vec2 inside = glm::clamp(at, margin, screen - margin);
  if (inside == at) return mount;
  // Moving the mount by the way from the ground seen at `inside` to the target brings the target there.
  const engine::Ray ray = camera->ScreenPointToRay(inside);
  if (std::abs(ray.direction.y) < 1e-4f) return mount;
  const float along = (target.y - ray.origin.y) / ray.direction.y;
  if (along <= 0.0f) return mount;
  const engine::Vec3 there = ray.origin + ray.direction * along;
  return engine::Vec3(mount.x + target.x - there.x, mount.y, mount.z + target.z - there.z);
}

// At t = 0.5 the result is -21; values outside 0..1 stop at the ends.
void CameraController::IncrementYViewOffset(float t) {
  _viewOffset.y = glm::mix(_viewOffsetYOnZoomIn, _viewOffsetYOnZoomOut, std::clamp(t, 0.0f, 1.0f));
}

void CameraController::OnPointerDown(const engine::PointerEvent&) {
  _isDragging = false;
  // Cuts a glide still under way down to its last unit.
  const engine::Vec3 mount = MountPosition();
  // A goal 8 units ahead of the mount is pulled in to 1 unit in the same direction.
  _dragPos = mount + engine::ClampLength(_dragPos - mount, kPressGlideLeft);
}

// A drag begun with two fingers never sets the flag, so lifting one of them does not start a pan.
void CameraController::OnBeginDrag(const engine::PointerEvent&) {
  if (world().input().touchCount() < 2) _isDragging = true;
}

void CameraController::OnDrag(const engine::PointerEvent& e) {
  if (world().input().touchCount() > 1 || !_isDragging) return;
  if (engine::Object* target = _currentTarget.get()) {
    _dragPos = FollowGoal(target->transform().position());
    return;
  }
  // The ground that was under the finger stays under it once the glide has caught up: the goal moves
  // by the finger's movement over the ground, seen through the camera as it stands. Counting a dp of
  // movement as a world unit and re-basing the goal on the mount at every event, the map would move by
  // up to ~19 times the finger's movement on a phone (a world unit is drawn about 19 dp wide), the more
  // the fewer events a slow finger sends, so that no glide rate holds a slow swipe to the finger. The
  // goal is kept inside the mount's bounds, so a swipe against an edge stores no travel to undo.
  const engine::Vec2 d = engine::ClampLength(e.delta, _maxDragDelta);
  const std::optional<engine::Vec3> from = GroundUnder(e.position - d);
  const std::optional<engine::Vec3> to = GroundUnder(e.position);
  if (!from || !to) return;
  const engine::Vec3 base(std::clamp(_dragPos.x, -DefaultCameraState::kXMaxValue, DefaultCameraState::kXMaxValue),
                          _dragPos.y,
                          std::clamp(_dragPos.z, DefaultCameraState::kZMinValue, DefaultCameraState::kZMaxValue));
  _dragPos = engine::Vec3(base.x - (to->x - from->x), MountPosition().y, base.z - (to->z - from->z));
}

std::optional<engine::Vec3> CameraController::GroundUnder(engine::Vec2 screenPoint) const {
  const engine::Camera* camera = world().mainCamera();
  if (!camera) return std::nullopt;
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  if (ray.direction.y > -1e-4f) return std::nullopt;
  return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
}

void CameraController::Awake() {
  // Both goals start at the mount, so nothing pulls it before the first input.
  _targetPos = _dragPos = MountPosition();
  // Must be found here, because OnEnable follows Awake and subscribes through it.
  _interactionController =
      engine::Handle<InteractionController>(object().GetComponent<InteractionController>());
  InitCamStateMachine();
}

void CameraController::OnEnable() {
  if (InteractionController* router = _interactionController.get())
    targetSubscription_ = router->InteractiveTargetTransformChanged.Subscribe(
        lifetime(), [this](engine::Transform* target) {
          UpdateTarget(target);
          _followsDraggedObject = target != nullptr;
        });
}

void CameraController::OnDisable() {
  if (InteractionController* router = _interactionController.get())
    router->InteractiveTargetTransformChanged.Unsubscribe(targetSubscription_);
  targetSubscription_ = 0;
}

void CameraController::LateUpdate() {
  if (world().input().touchCount() > 1) return;
  if (_stateMachine) _stateMachine->Tick();
}

// Without a mount the origin stands in, so the goals stay defined.
engine::Vec3 CameraController::MountPosition() const {
  return _cameraMount ? _cameraMount->position() : engine::Vec3(0.0f);
}

// The two zoom end values are not scene fields, so the first IncrementYViewOffset replaces the Y
// that the scene gave _viewOffset.
void CameraController::Register(engine::ComponentRegistry& registry) {
  registry.Register<CameraController>("CameraController")
      .Field("_cameraMount", &CameraController::_cameraMount)
      .Field("_viewOffset", &CameraController::_viewOffset)
      .Field("_maxDragDelta", &CameraController::_maxDragDelta)
      .Field("_lerpValue", &CameraController::_lerpValue);
}

}  // namespace game
