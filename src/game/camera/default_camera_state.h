#pragma once
// Free movement: the mount glides after the controller's goal, held inside the map's bounds.
#include "engine/core/lifetime.h"
#include "game/camera/i_camera_state.h"

namespace engine {
class Transform;
}

namespace game {

class CameraController;
class CameraZoomController;

class DefaultCameraState : public ICameraState {
 public:
  /// Bounds of the mount in world units; its Y is free.
  static constexpr float kXMaxValue = 15.0f;
  static constexpr float kZMinValue = -37.0f;
  static constexpr float kZMaxValue = -5.0f;
  /// Zoom limits while the player plays an order, in world units above the mount.
  static constexpr float kMinZoom = 5.0f;
  static constexpr float kMaxZoom = 12.0f;

  /// `cameraController` owns this state. `cameraMount` is moved in world space; `lerpValue` is the
  /// glide rate in fractions of the remaining distance per second. Null references skip their steps.
  DefaultCameraState(CameraController& cameraController, CameraZoomController* zoomController,
                     engine::Transform* cameraMount, float lerpValue);

  /// Narrows the zoom limits to 5..12.
  void Enter() override;
  /// Recomputes the controller's goal and glides the mount towards it, clamped to the bounds.
  void Tick() override;
  void Exit() override {}
  const char* Name() const override { return "DefaultCameraState"; }

 private:
  CameraController& _cameraController;
  engine::Handle<CameraZoomController> _zoomController;
  engine::Transform* _cameraMount;
  float _lerpValue;
};

}  // namespace game
