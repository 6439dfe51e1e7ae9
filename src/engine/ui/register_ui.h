#pragma once
namespace engine {
class ComponentRegistry;
/// Registers the component types of this folder.
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace engine
