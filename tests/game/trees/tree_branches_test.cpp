// Tree crowns: a variant copied in at every load, chosen at random.
#include <gtest/gtest.h>

#include <set>

#include "game/trees/tree_fixture.h"

namespace game {
namespace {

using test_support::TreeWorld;
using test_support::TreeWorldSetup;

TEST(TreeBranchesTest, CopiesOneVariantUnderTheBranchesWithItsLocalPlacement) {
  TreeWorld w({.trees = 1, .crownVariants = 3});
  TreeBranches& branches = *w.branches(0).GetComponent<TreeBranches>();
  engine::Object* crown = branches.Crown();
  ASSERT_NE(crown, nullptr);
  EXPECT_EQ(crown->parent(), &w.branches(0));
  ASSERT_EQ(w.branches(0).children().size(), 1u);
  const std::string name = crown->name();
  ASSERT_EQ(name.rfind("Crown", 0), 0u);
  // The fixture puts variant n at local height 2 + n, so a copy named Crown2 must sit at y = 4.
  // The prefix is asserted first because stoi throws when no digits follow.
  const int variant = std::stoi(name.substr(5));
  EXPECT_EQ(crown->transform().localPosition(), engine::Vec3(0, 2.0f + static_cast<float>(variant), 0));
  EXPECT_TRUE(crown->activeInHierarchy());
}

TEST(TreeBranchesTest, LoadsWithDifferentSeedsShowDifferentVariants) {
  std::set<std::string> seen;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    // The crown is drawn while the scene loads, so each seed needs a world of its own.
    TreeWorld w({.trees = 1, .crownVariants = 3, .seed = seed});
    seen.insert(w.branches(0).GetComponent<TreeBranches>()->Crown()->name());
  }
  // Twelve random draws need not reach all three variants, so the test asks only for more than
  // one.
  EXPECT_GT(seen.size(), 1u);
}

TEST(TreeBranchesTest, NoVariantsMeansNoCrownAndStillFalls) {
  TreeWorld w({.trees = 1, .crownVariants = 0});
  TreeBranches& branches = *w.branches(0).GetComponent<TreeBranches>();
  EXPECT_EQ(branches.Crown(), nullptr);
  branches.Fall();
  EXPECT_TRUE(branches.HasFallen());
  // Sixty steps make up the fall's full second, after which the branches object goes inactive even
  // without a crown.
  w.Steps(60);
  EXPECT_FALSE(w.branches(0).activeSelf());
}

}  // namespace
}  // namespace game
