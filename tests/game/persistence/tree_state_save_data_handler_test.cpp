// Trees matched with the saved cut flags by their place in the hierarchy: saved cuts come back without a
// fall and without a charge, and the next save writes one flag per tree.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "game/economy/money_stats.h"
#include "game/trees/interactive_tree.h"
#include "game/trees/tree_branches.h"
#include "save_handler_world.h"

namespace save_handler_test {
namespace {

struct TreeCase {
  std::optional<std::vector<bool>> saved;
  std::vector<bool> cut;  ///< of the map's two trees; also what the next save writes
};

class SavedTreeFlags : public testing::TestWithParam<TreeCase> {};

TEST_P(SavedTreeFlags, CutTheSavedTreesAtOnceAndTheNextSaveWritesOneFlagPerTree) {
  SaveData saved(5000);
  saved.SaveTreeData(0, GetParam().saved);
  SaveWorld w({.network = {.houses = {{PoleType::Yellow, {5, 0, 0}}},
                           .trees = {{0, 0, 3}, {3, 0, 0}},
                           .orders = {{0}}},
               .file = saved});
  w.SetUp();
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 5000);
  for (int i = 0; i < 2; ++i) {
    game::InteractiveTree& tree = w.net().tree(i);
    const bool cut = GetParam().cut[static_cast<std::size_t>(i)];
    EXPECT_EQ(tree.IsCut(), cut) << i;
    EXPECT_EQ(tree.TreeCollider()->enabled(), !cut) << i;
    // No fall: the crown is gone at once.
    EXPECT_EQ(tree.Branches()->object().activeSelf(), !cut) << i;
  }
  w.CompleteCurrentOrder();
  EXPECT_EQ(w.File()->GetTreeData(0), std::optional<SaveData::FlagList>(GetParam().cut));
}

INSTANTIATE_TEST_SUITE_P(Flags, SavedTreeFlags,
                         testing::Values(TreeCase{std::vector<bool>{true, false, true}, {true, false}},
                                         TreeCase{std::vector<bool>{false, true}, {false, true}},
                                         TreeCase{std::vector<bool>{true}, {true, false}},
                                         TreeCase{std::vector<bool>{}, {false, false}},
                                         TreeCase{std::nullopt, {false, false}}));

TEST(TreeStateSaveDataHandler, TakesOnlyTheActiveTreesBelowItInHierarchyOrder) {
  SaveWorld w({.network = {.houses = {{PoleType::Yellow, {5, 0, 0}}},
                           .trees = {{0, 0, 3}, {3, 0, 0}, {-3, 0, 0}},
                           .orders = {{0}}}});
  w.net().tree(1).object().SetActive(false);
  w.SetUp();
  std::vector<game::InteractiveTree*> trees = w.handler<game::TreeStateSaveDataHandler>().Trees();
  EXPECT_EQ(trees, (std::vector<game::InteractiveTree*>{&w.net().tree(0), &w.net().tree(2)}));
  // A tree cut during play is saved as cut.
  w.net().tree(2).Cut(true);
  w.CompleteCurrentOrder();
  EXPECT_EQ(w.File()->GetTreeData(0), (std::optional<SaveData::FlagList>{{false, true}}));
}

}  // namespace
}  // namespace save_handler_test
