/*
 * Hands the registry to each camera component's own Register, which keeps field lists beside their
 * classes.
 */
#include "game/camera/register_camera.h"

#include "game/camera/camera_controller.h"
#include "game/camera/camera_zoom_controller.h"

namespace game {

void RegisterCameraComponents(engine::ComponentRegistry& registry) {
  CameraController::Register(registry);
  CameraZoomController::Register(registry);
}

}  // namespace game
