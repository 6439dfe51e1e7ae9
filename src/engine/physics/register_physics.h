#pragma once
namespace engine {
class ComponentRegistry;
/// Registers the component types of this folder.
void RegisterPhysicsComponents(ComponentRegistry& registry);
}  // namespace engine
