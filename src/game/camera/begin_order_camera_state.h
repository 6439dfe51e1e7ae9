#pragma once
// The flight to a newly begun order: the mount glides to the order's first building while the camera
// sinks towards it.
#include "engine/core/lifetime.h"
#include "game/camera/i_camera_state.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace game {

class CameraController;
class CameraZoomController;
class OrderController;

class BeginOrderCameraState : public ICameraState {
 public:
  /// Zoom limits during the flight, in world units above the mount.
  static constexpr float kMinZoom = 5.0f;
  static constexpr float kMaxZoom = 50.0f;
  /// Zoom step per frame, in units of the glide rate.
  static constexpr float kZoomStepFactor = 0.8f;
  /// The view offset's Y is divided by this to give the mount's Z offset from the target.
  static constexpr float kZOffsetDivisor = 1.5f;

  /// `cameraController` owns this state. `cameraMount` is moved in world space; `lerpValue` is the
  /// glide rate in fractions of the remaining distance per second. Null references skip their steps.
  BeginOrderCameraState(OrderController* orderController, engine::Transform* cameraMount,
                        CameraController& cameraController, CameraZoomController* zoomController,
                        float lerpValue);

  /// Opens the zoom limits to 5..50 and takes the current order's target.
  void Enter() override;
  /// One zoom step closer, then glides the mount towards the target, offset by the view offset.
  void Tick() override;
  /// Hands the mount's position to the controller as its drag goal, so the default state starts there.
  void Exit() override;
  const char* Name() const override { return "BeginOrderCameraState"; }

 private:
  engine::Handle<OrderController> _orderController;
  engine::Transform* _cameraMount;
  // Held through its object: a target gone mid-flight ends the glide instead of being read.
  engine::Handle<engine::Object> _orderTarget;
  CameraController& _cameraController;
  engine::Handle<CameraZoomController> _zoomController;
  float _lerpValue;
};

}  // namespace game
