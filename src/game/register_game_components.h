#pragma once
// Registers every component type of the game with a registry (scene data names them).
namespace engine {
class ComponentRegistry;
}
namespace game {
void RegisterGameComponents(engine::ComponentRegistry& registry);
}  // namespace game
