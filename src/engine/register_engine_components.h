#pragma once
// Registers the engine's own component types (colliders, renderers, camera, UI) with a registry.
namespace engine {
class ComponentRegistry;
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace engine
