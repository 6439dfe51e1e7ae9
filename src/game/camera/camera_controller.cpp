#include "game/camera/camera_controller.h"

#include <algorithm>
#include <cmath>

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
  _offset = engine::Vec3(_viewOffset.x, MountPosition().y - newTarget->position().y, _viewOffset.y);
}

void CameraController::UpdateTargetPos() {
  engine::Object* target = _currentTarget.get();
  _targetPos = target ? FollowGoal(target->transform().position()) : _dragPos;
}

engine::Vec3 CameraController::FollowGoal(engine::Vec3 target) const {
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

void CameraController::IncrementYViewOffset(float t) {
  _viewOffset.y = glm::mix(_viewOffsetYOnZoomIn, _viewOffsetYOnZoomOut, std::clamp(t, 0.0f, 1.0f));
}

void CameraController::OnPointerDown(const engine::PointerEvent&) {
  _isDragging = false;
  // Cuts a glide still under way down to its last unit.
  const engine::Vec3 mount = MountPosition();
  _dragPos = mount + engine::ClampLength(_dragPos - mount, kPressGlideLeft);
}

void CameraController::OnBeginDrag(const engine::PointerEvent&) {
  if (world().input().touchCount() < 2) _isDragging = true;
}

void CameraController::OnDrag(const engine::PointerEvent& e) {
  if (world().input().touchCount() > 1 || !_isDragging) return;
  if (engine::Object* target = _currentTarget.get()) {
    _dragPos = FollowGoal(target->transform().position());
    return;
  }
  // Re-based on the mount at every event: the goal runs ahead of the mount by at most one capped
  // movement, opposite to the finger, so the map follows the finger at its speed. Measured in dp, so a
  // swipe of the same length pans as far on a dense phone screen as on a desktop monitor.
  const engine::Vec2 d = engine::ClampLength(e.delta / world().pixelRatio(), _maxDragDelta);
  const engine::Vec3 mount = MountPosition();
  _dragPos = engine::Vec3(mount.x - d.x, mount.y, mount.z - d.y);
}

void CameraController::Awake() {
  _targetPos = _dragPos = MountPosition();
  _interactionController =
      engine::Handle<InteractionController>(object().GetComponent<InteractionController>());
  InitCamStateMachine();
}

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

engine::Vec3 CameraController::MountPosition() const {
  return _cameraMount ? _cameraMount->position() : engine::Vec3(0.0f);
}

void CameraController::Register(engine::ComponentRegistry& registry) {
  registry.Register<CameraController>("CameraController")
      .Field("_cameraMount", &CameraController::_cameraMount)
      .Field("_viewOffset", &CameraController::_viewOffset)
      .Field("_maxDragDelta", &CameraController::_maxDragDelta)
      .Field("_lerpValue", &CameraController::_lerpValue);
}

}  // namespace game
