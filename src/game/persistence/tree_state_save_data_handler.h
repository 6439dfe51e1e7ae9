#pragma once
// The trees' save handler, on an object above all the map's trees: the trees saved as cut are cut again
// without animation when the map is set up, and each completed order saves one cut flag per tree.
// Trees are matched with flags by their place in the hierarchy, so that order must not change once save
// files exist.
#include <vector>

#include "engine/core/lifetime.h"
#include "game/persistence/abstract_save_data_handler.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class InteractiveTree;
class OrderController;

class TreeStateSaveDataHandler : public AbstractSaveDataHandler {
 public:
  /// Collects the active trees on its object and below (depth-first, parents first), cuts the saved
  /// ones and subscribes to the order controller's OrderCompleted.
  void Init(int mapIndex) override;
  /// Tree i is cut (no fall, no charge) when flag i is true; only as many as there are of both.
  void SetTreeStates();
  /// One flag per tree (it is cut) as the slot's tree flags.
  void OverwriteData() override;

  /// The trees found at Init, in flag order; a tree gone since reads as null.
  std::vector<InteractiveTree*> Trees() const;

  /// Registers "TreeStateSaveDataHandler" and its scene field "_orderController".
  static void Register(engine::ComponentRegistry& registry);

 private:
  // Set in the scene; not owned.
  OrderController* _orderController = nullptr;
  std::vector<engine::Handle<InteractiveTree>> _trees;
};

}  // namespace game
