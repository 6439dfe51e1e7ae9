// Completed orders restored at set-up (their buildings lit silently, never queued) and counted at each
// completion; a saved count the map cannot have is limited to its orders.
#include <gtest/gtest.h>

#include <vector>

#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "save_handler_world.h"

namespace save_handler_test {
namespace {

struct CountCase {
  std::int32_t saved;
  int restored;  ///< orders marked completed, of the map's three
};

class RestoredCount : public testing::TestWithParam<CountCase> {};

TEST_P(RestoredCount, MarksTheFirstOrdersDoneAndLightsTheirBuildingsWithoutAnEvent) {
  SaveWorld w({.network = {.houses = {{PoleType::Yellow, {5, 0, 0}},
                                      {PoleType::Yellow, {-5, 0, 0}},
                                      {PoleType::Yellow, {0, 0, 5}}},
                           .orders = {{0}, {1}, {2}}}});
  // Straight into the run's record: a value the save file's reader would already have mended.
  game::AbstractSaveDataHandler::RunData(w.world()).SetCompletedOrdersByMapCount(0, GetParam().saved);
  int powered = 0, paid = 0;
  engine::Lifetime listener;
  for (int i = 0; i < 3; ++i)
    w.net().house(i).BuildingPowered.Subscribe(listener, [&](game::Building*) { ++powered; });
  game::MoneyStats::PlayerPayed.Subscribe(listener, [&](std::int32_t) { ++paid; });

  w.SetUp();
  const int n = GetParam().restored;
  EXPECT_EQ(w.handler<game::CompletedOrdersSaveDataHandler>().CompletedOrdersCount(), n);
  EXPECT_EQ(w.orders().CompletedOrdersCount(), n);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w.orders().Orders()[i].IsCompleted(), i < n) << i;
    EXPECT_EQ(w.net().house(i).IsBeingPowered(), i < n) << i;
  }
  EXPECT_EQ(powered, 0);
  EXPECT_EQ(paid, 0);
  // The first order still to do is the one offered; none left means the map is done.
  game::Order* current = w.orders().CurrentOrder();
  if (n < 3) {
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current, &w.orders().Orders()[n]);
  } else {
    EXPECT_EQ(current, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, RestoredCount,
                         testing::Values(CountCase{0, 0}, CountCase{2, 2}, CountCase{3, 3},
                                         // More than the map has: all of them, no more.
                                         CountCase{7, 3},
                                         // Below 0: none.
                                         CountCase{-2, 0}));

TEST(CompletedOrdersSaveDataHandler, EachCompletionAddsOneToTheSlotsCountAndWritesIt) {
  SaveData saved(5000);
  saved.SetCompletedOrdersByMapCount(0, 4);
  saved.SetCompletedOrdersByMapCount(1, 0);
  SaveWorld w({.mapIndex = 2, .file = saved});
  w.SetUp();
  w.CompleteCurrentOrder();
  EXPECT_EQ(w.File()->GetCompletedOrdersCount(1), 1);
  w.orders().GenerateNextOrder();
  w.CompleteCurrentOrder();
  EXPECT_EQ(w.File()->GetCompletedOrdersCount(1), 2);
  // Another map's slot is left as it was.
  EXPECT_EQ(w.File()->GetCompletedOrdersCount(0), 4);
}

}  // namespace
}  // namespace save_handler_test
