#include "game/camera/pan_out_camera_state.h"

#include "engine/scene/transform.h"
#include "game/camera/camera_zoom_controller.h"

namespace game {

PanOutCameraState::PanOutCameraState(engine::Transform* cameraMount, CameraZoomController* zoomController)
    : _zoomController(zoomController), _cameraMount(cameraMount) {
  if (_cameraMount) _initPos = _cameraMount->position();
}

void PanOutCameraState::Enter() {
  if (CameraZoomController* zoom = _zoomController.get()) {
    zoom->SetClampValues(kZoom, kZoom);
    // The zoom controller's own per-frame steps finish the climb: they pull the camera into the limits.
    zoom->SetZoom(kZoom);
  }
  if (_cameraMount) _cameraMount->SetPosition(_initPos);
}

}  // namespace game
