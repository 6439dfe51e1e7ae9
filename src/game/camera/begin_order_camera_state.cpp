/*
 * Flies the camera mount to the target of the current order. Enter looks the target up once, each
 * Tick steps the zoom and then the glide, and Exit passes the reached position on. A target that
 * changes during the flight is not picked up until the next Enter.
 */
#include "game/camera/begin_order_camera_state.h"

#include "engine/world.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_glide.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/economy/order_controller.h"

namespace game {

BeginOrderCameraState::BeginOrderCameraState(OrderController* orderController, engine::Transform* cameraMount,
                                             CameraController& cameraController,
                                             CameraZoomController* zoomController, float lerpValue)
    : _orderController(orderController),
      _cameraMount(cameraMount),
      _cameraController(cameraController),
      _zoomController(zoomController),
      _lerpValue(lerpValue) {}

void BeginOrderCameraState::Enter() {
  if (CameraZoomController* zoom = _zoomController.get()) zoom->SetClampValues(kMinZoom, kMaxZoom);
  engine::Transform* target = nullptr;
  if (OrderController* orders = _orderController.get()) target = orders->OrderTarget();
  _orderTarget = engine::Handle<engine::Object>(target ? &target->object() : nullptr);
}

void BeginOrderCameraState::Tick() {
  // Runs even without a target; with a glide rate of 1 the step is 0.8.
  if (CameraZoomController* zoom = _zoomController.get()) zoom->Zoom(_lerpValue * kZoomStepFactor);
  engine::Object* target = _orderTarget.get();
  // An order without a target building (none generated yet) leaves the mount where it is.
  if (!target || !_cameraMount) return;
  // Read after the zoom step: the view offset's Y follows the height just reached.
  const engine::Vec2 viewOffset = _cameraController.ViewOffset();
  const engine::Vec3 targetPos = target->transform().position();
  const engine::Vec3 mountPos = _cameraMount->position();
  // The mount keeps its own height. With a view offset of (0, -19) and a target at x 10, z 20, the
  // goal is x 10, z 20 - 19 / 1.5, about 7.33.
  const engine::Vec3 goal(targetPos.x + viewOffset.x, mountPos.y,
                          targetPos.z + viewOffset.y / kZOffsetDivisor);
  const float k = GlideFraction(_cameraController.world().time().deltaTime, _lerpValue);
  _cameraMount->SetPosition(GlideTowards(mountPos, goal, k));
}

void BeginOrderCameraState::Exit() {
  // Without this the controller would keep its drag goal from before the flight and pull the mount
  // back there.
  if (_cameraMount) _cameraController.SetDragPos(_cameraMount->position());
}

}  // namespace game
