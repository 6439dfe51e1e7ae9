#pragma once
namespace engine {
class ComponentRegistry;
/// Registers the component types of this folder.
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace engine
