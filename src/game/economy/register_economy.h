#pragma once
// Registers the economy's component types: OrderController and Building.
namespace engine {
class ComponentRegistry;
}
namespace game {
void RegisterEconomyComponents(engine::ComponentRegistry& registry);
}  // namespace game
