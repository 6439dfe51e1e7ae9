/*
 * Carries the cut state of a map's trees between the scene and the save record. Init collects the
 * trees, applies the saved flags and only then subscribes, so a completed order saves a list that
 * is already restored. A tree's index in _trees is its flag's index in both directions.
 */
#include "game/persistence/tree_state_save_data_handler.h"

#include <algorithm>

#include "engine/registry/component_registry.h"
#include "game/economy/order_controller.h"
#include "game/trees/interactive_tree.h"

namespace game {

void TreeStateSaveDataHandler::Register(engine::ComponentRegistry& registry) {
  registry.Register<TreeStateSaveDataHandler>("TreeStateSaveDataHandler")
      .Field("_orderController", &TreeStateSaveDataHandler::_orderController)
      .Required();
}

void TreeStateSaveDataHandler::Init(int mapIndex) {
  AbstractSaveDataHandler::Init(mapIndex);
  std::vector<InteractiveTree*> found;
  object().GetComponentsInChildren<InteractiveTree>(found);
  _trees.assign(found.begin(), found.end());
  SetTreeStates();
  SubscribeToOrderCompleted(_orderController, [this] { OverwriteData(); });
}

void TreeStateSaveDataHandler::SetTreeStates() {
  if (!HasRecord()) return;
  std::optional<SaveData::FlagList> flags = data().GetTreeData(_mapIndex);
  if (!flags) return;
  // The counts may differ: with 10 trees and 8 flags, the last two trees stay as the scene has
  // them.
  const std::size_t common = std::min(_trees.size(), flags->size());
  for (std::size_t i = 0; i < common; ++i)
    if ((*flags)[i])
      if (InteractiveTree* tree = _trees[i].get()) tree->Cut(false);
}

void TreeStateSaveDataHandler::OverwriteData() {
  if (HasRecord()) {
    SaveData::FlagList flags;
    flags.reserve(_trees.size());
    // A tree gone since Init still takes its place, as false, so the flags after it keep their
    // index.
    for (const auto& tree : _trees) flags.push_back(tree && tree->IsCut());
    data().SaveTreeData(_mapIndex, std::move(flags));
  }
  AbstractSaveDataHandler::OverwriteData();
}

std::vector<InteractiveTree*> TreeStateSaveDataHandler::Trees() const {
  std::vector<InteractiveTree*> out;
  out.reserve(_trees.size());
  for (const auto& tree : _trees) out.push_back(tree.get());
  return out;
}

}  // namespace game
