#pragma once
// Registration of the tutorials' scene components.

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers the tutorial controllers, the hand and its screen anchor.
void RegisterTutorialComponents(engine::ComponentRegistry& registry);

}  // namespace game
