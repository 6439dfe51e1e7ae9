#pragma once
// The view of the whole map while an order is offered: the mount at its home, the camera held high.
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "game/camera/i_camera_state.h"

namespace engine {
class Transform;
}

namespace game {

class CameraZoomController;

class PanOutCameraState : public ICameraState {
 public:
  /// The camera's height above the mount, both limits, in world units.
  static constexpr float kZoom = 50.0f;

  /// Records the mount's world position now as its home. Null references skip their steps.
  PanOutCameraState(engine::Transform* cameraMount, CameraZoomController* zoomController);

  /// Pins the zoom limits to 50, takes one smoothed step towards 50 and puts the mount at its home.
  void Enter() override;
  void Tick() override {}
  void Exit() override {}
  const char* Name() const override { return "PanOutCameraState"; }

  /// The mount's home in world units.
  engine::Vec3 InitPos() const { return _initPos; }

 private:
  engine::Handle<CameraZoomController> _zoomController;
  engine::Transform* _cameraMount;
  engine::Vec3 _initPos{0.0f};
};

}  // namespace game
