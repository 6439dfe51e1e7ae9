#pragma once
// Registration of the camera's scene components.

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers "CameraController" and "CameraZoomController".
void RegisterCameraComponents(engine::ComponentRegistry& registry);

}  // namespace game
