#include "game/camera/camera_zoom_controller.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_glide.h"

namespace game {

float CameraZoomController::CurrentZoomValue() const {
  return _cam ? _cam->transform().localPosition().y : 0.0f;
}

void CameraZoomController::SetClampValues(float min, float max) {
  _minZoom = min;
  _maxZoom = max;
}

void CameraZoomController::Zoom(float zoomValue) {
  Init();
  if (!_cam) return;
  StepTowards(ClampToLimits(CurrentZoomValue() - zoomValue), kZoomRate);
}

void CameraZoomController::SetZoom(float zoomValue) {
  Init();
  if (!_cam) return;
  StepTowards(ClampToLimits(zoomValue), kSetZoomRate);
}

void CameraZoomController::Awake() { Init(); }

void CameraZoomController::Update() {
  // Read from the touch state, not from pointer events: the touch blocker must not stop a pinch.
  engine::InputSystem& input = world().input();
  if (input.touchCount() >= 2) {
    const engine::Touch& a = input.GetTouch(0);
    const engine::Touch& b = input.GetTouch(1);
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = glm::distance(a.position, b.position);
    Zoom((now - before) * kPinchFactor);
  }
  Zoom(input.scrollDelta() * kScrollFactor);
}

void CameraZoomController::Init() {
  if (_isInit) return;
  _camController = engine::Handle<CameraController>(object().GetComponent<CameraController>());
  _isInit = true;
}

void CameraZoomController::StepTowards(float goal, float rate) {
  engine::Transform& cam = _cam->transform();
  engine::Vec3 local = cam.localPosition();
  local.y += (goal - local.y) * GlideFraction(world().time().deltaTime, rate);
  cam.SetLocalPosition(local);
  CameraController* controller = _camController.get();
  if (!controller) return;
  // Equal limits leave no span to measure the height in: the view offset stays at its zoomed-in end.
  const float span = _maxZoom - _minZoom;
  const float t = span == 0.0f ? 0.0f : std::clamp((local.y - _minZoom) / span, 0.0f, 1.0f);
  controller->IncrementYViewOffset(t);
}

float CameraZoomController::ClampToLimits(float zoom) const {
  // Not std::clamp: limits a scene gives the wrong way round must not be undefined behaviour.
  return std::min(std::max(zoom, _minZoom), _maxZoom);
}

void CameraZoomController::Register(engine::ComponentRegistry& registry) {
  registry.Register<CameraZoomController>("CameraZoomController")
      .Field("_cam", &CameraZoomController::_cam)
      .Field("_minZoom", &CameraZoomController::_minZoom)
      .Field("_maxZoom", &CameraZoomController::_maxZoom);
}

}  // namespace game
