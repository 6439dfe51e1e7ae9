#pragma once
// Raises and lowers the camera above its mount from pinches and the scroll wheel, within limits that
// the camera states set, and keeps the camera controller's view offset in step with the height.
#include "engine/core/lifetime.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class ComponentRegistry;
}  // namespace engine

namespace game {

class CameraController;

/// The zoom value is the camera's local Y under the mount, in world units; larger is farther.
class CameraZoomController : public engine::Component {
 public:
  /// Fractions of the remaining height covered per second by Zoom and by SetZoom.
  static constexpr float kZoomRate = 25.0f;
  static constexpr float kSetZoomRate = 2.0f;
  /// Zoom units per screen pixel of change in the distance between two fingers.
  static constexpr float kPinchFactor = 0.1f;
  /// Zoom units per unit of scroll-wheel movement (a notch). A notch moves the camera by a share of
  /// this in one step (kZoomRate), about 2 units: two notches do what a pinch of about 100 dp does.
  static constexpr float kScrollFactor = 5.0f;

  /// The camera's local Y; 0 without a camera.
  float CurrentZoomValue() const;
  float MinZoom() const { return _minZoom; }
  float MaxZoom() const { return _maxZoom; }
  /// Sets both limits, in world units above the mount.
  void SetClampValues(float min, float max);
  /// One smoothed step of `zoomValue` units; positive brings the camera closer.
  void Zoom(float zoomValue);
  /// One slower smoothed step towards the height `zoomValue`.
  void SetZoom(float zoomValue);

  /// Registers "CameraZoomController" and its scene fields.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;
  /// Pinch first (two or more touches), then the scroll wheel, which also runs without scrolling so
  /// that the height is pulled into limits a state has just changed.
  void Update() override;

 private:
  void Init();
  // Moves the camera's local Y towards `goal` by the frame's share of `rate`, then the view offset.
  void StepTowards(float goal, float rate);
  float ClampToLimits(float zoom) const;

  engine::Camera* _cam = nullptr;
  float _minZoom = 5.0f;
  float _maxZoom = 12.0f;
  engine::Handle<CameraController> _camController;
  bool _isInit = false;
};

}  // namespace game
