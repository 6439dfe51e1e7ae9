/*
 * Glides the mount after the camera controller's goal and sets the zoom range for free movement.
 * Entering changes only the limits: the zoom controller's own updates then bring the height into
 * them, so a camera left at 50 by the pan-out state sinks to 12 over several frames.
 */
#include "game/camera/default_camera_state.h"

#include <algorithm>

#include "engine/world.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_glide.h"
#include "game/camera/camera_zoom_controller.h"

namespace game {

DefaultCameraState::DefaultCameraState(CameraController& cameraController,
                                       CameraZoomController* zoomController, engine::Transform* cameraMount,
                                       float lerpValue)
    : _cameraController(cameraController),
      _zoomController(zoomController),
      _cameraMount(cameraMount),
      _lerpValue(lerpValue) {}

void DefaultCameraState::Enter() {
  if (CameraZoomController* zoom = _zoomController.get()) zoom->SetClampValues(kMinZoom, kMaxZoom);
}

void DefaultCameraState::Tick() {
  // Comes before the mount check, so the goal is refreshed even when there is no mount to move.
  _cameraController.UpdateTargetPos();
  if (!_cameraMount) return;
  // Only the mount is held inside the bounds: the goal itself stays where the player put it.
  const engine::Vec3 target = _cameraController.TargetPos();
  // A target at x 20, z 0 gives a goal at x 15, z -5.
  const engine::Vec3 goal(std::clamp(target.x, -kXMaxValue, kXMaxValue), target.y,
                          std::clamp(target.z, kZMinValue, kZMaxValue));
  const float k = GlideFraction(_cameraController.world().time().deltaTime, _lerpValue);
  _cameraMount->SetPosition(GlideTowards(_cameraMount->position(), goal, k));
}

}  // namespace game
