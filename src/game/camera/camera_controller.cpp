/*
 * Turns pointer input into the goal that camera states steer by. Drags write _dragPos, the
 * router's event sets the followed object and its offset, and UpdateTargetPos picks one of the two
 * as _targetPos. LateUpdate then ticks the state machine, whose current state does the moving.
 */
#include "game/camera/camera_controller.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/registry/component_registry.h"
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
  _currentTarget = engine::Handle<engine::Object>(newTarget ? &newTarget->object() : nullptr);
  if (!newTarget) return;
  // Only the height is measured; X and Z come from the view offset. A mount at height 30, a target
  // at height 2 and a view offset of (0, -19) give (0, 28, -19).
  _offset = engine::Vec3(_viewOffset.x, MountPosition().y - newTarget->position().y, _viewOffset.y);
}

// A followed object wins over the drag goal; once it is released or destroyed, the goal falls back
// to _dragPos.
void CameraController::UpdateTargetPos() {
  engine::Object* target = _currentTarget.get();
  _targetPos = target ? target->transform().position() + _offset : _dragPos;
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
    // Keeps the drag goal at the followed position, so the mount does not jump back to an old goal
    // when following ends.
    _dragPos = target->transform().position() + _offset;
    return;
  }
  // Re-based on the mount at every event: the goal runs ahead of the mount by at most one capped
  // movement, opposite to the finger, so the map follows the finger at its speed. Measured in dp, so a
  // swipe of the same length pans as far on a dense phone screen as on a desktop monitor.
  const engine::Vec2 d = engine::ClampLength(e.delta / world().pixelRatio(), _maxDragDelta);
  // At pixel ratio 2, 80 pixels to the right are 40 dp, capped to 35 by default, so the goal lies
  // 35 units to the left of the mount. Vertical movement goes to Z and the height stays.
  const engine::Vec3 mount = MountPosition();
  _dragPos = engine::Vec3(mount.x - d.x, mount.y, mount.z - d.y);
}

void CameraController::Awake() {
  // Both goals start at the mount, so nothing pulls it before the first input.
  _targetPos = _dragPos = MountPosition();
  // Must be found here, because OnEnable follows Awake and subscribes through it.
  _interactionController =
      engine::Handle<InteractionController>(object().GetComponent<InteractionController>());
  InitCamStateMachine();
}

// The subscription lasts only while the component is enabled, so target changes made in between
// are missed. Without a router nothing is followed through this event.
void CameraController::OnEnable() {
  if (InteractionController* router = _interactionController.get())
    targetSubscription_ = router->InteractiveTargetTransformChanged.Subscribe(
        lifetime(), [this](engine::Transform* target) { UpdateTarget(target); });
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
