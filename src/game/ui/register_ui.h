#pragma once
namespace engine {
class ComponentRegistry;
}
namespace game {
/// Registers the user interface's component types: the UI manager, the displays and the widgets.
void RegisterUiComponents(engine::ComponentRegistry& registry);
}  // namespace game
