// A red pole feeds one red pole at a time, and every cheaper colour without limit; a parent pole needs
// the money for its own price.
#include <gtest/gtest.h>

#include "network_world.h"

namespace network_test {
namespace {

TEST(RedPole, FeedsOneRedPoleAtATimeButStillFeedsYellowAndBlue) {
  NetworkWorld w({.stations = {{PoleType::Red, {0, 0, 0}}}});
  game::ElectricPole* red = w.Drag(w.station(0), {0, 0, 8}, InteractionMode::RedPolePlant);
  ASSERT_TRUE(red && red->object().activeSelf());
  // The three children stand on different sides of the red pole, so none of them gets in the way
  // of another's footprint.
  game::ElectricPole* redChild = w.Drag(*red, {8, 0, 8}, InteractionMode::RedPolePlant);
  ASSERT_TRUE(redChild && redChild->object().activeSelf());
  EXPECT_FALSE(red->CanPlacePoles());
  // The rule is kept twice, in the pole and in the record that gets saved. Both must change
  // together, or a pole would come back from a save with a different answer than it had.
  EXPECT_FALSE(red->PlacedData()->CanPlacePoles());
  EXPECT_EQ(red->PlacedData()->ChildCount(), 1);
  // With its red child standing, a red press starts no drag, so there is no child pole to hold.
  red->BeginInteract({InteractionMode::RedPolePlant, red->transform().position()});
  EXPECT_EQ(red->ChildPole(), nullptr);
  game::ElectricPole* blue = w.Drag(*red, {-5, 0, 8}, InteractionMode::BluePolePlant);
  ASSERT_TRUE(blue && blue->object().activeSelf());
  game::ElectricPole* yellow = w.Drag(*red, {0, 0, 10.5f}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(yellow && yellow->object().activeSelf());
  // The count covers children of every colour, one red, one blue and one yellow, while
  // CanPlacePoles speaks of the red place alone.
  EXPECT_EQ(red->ChildCount(), 3);
  EXPECT_FALSE(red->CanPlacePoles());
  // Its red child gone, the red pole may feed red again; its record says so too.
  redChild->BeginInteract({InteractionMode::TreeCut, redChild->transform().position()});
  EXPECT_TRUE(red->CanPlacePoles());
  EXPECT_TRUE(red->PlacedData()->CanPlacePoles());
  EXPECT_EQ(red->ChildCount(), 2);
  game::ElectricPole* again = w.Drag(*red, {8, 0, 8}, InteractionMode::RedPolePlant);
  ASSERT_TRUE(again && again->object().activeSelf());
  EXPECT_FALSE(red->CanPlacePoles());
}

TEST(RedPole, RemovingAChildOfAnotherColourLeavesTheRedRuleAloneInThePoleAndItsRecord) {
  NetworkWorld w({.stations = {{PoleType::Red, {0, 0, 0}}}});
  game::ElectricPole* red = w.Drag(w.station(0), {0, 0, 8}, InteractionMode::RedPolePlant);
  w.Drag(*red, {8, 0, 8}, InteractionMode::RedPolePlant);
  game::ElectricPole* blue = w.Drag(*red, {-5, 0, 8}, InteractionMode::BluePolePlant);
  ASSERT_FALSE(red->PlacedData()->CanPlacePoles());
  // The parent hears of this removal as well, so it has to look at the colour of the child that
  // went. Freeing the red place on every removal would allow a second red child beside the first.
  blue->BeginInteract({InteractionMode::TreeCut, blue->transform().position()});
  EXPECT_FALSE(red->CanPlacePoles());
  EXPECT_FALSE(red->PlacedData()->CanPlacePoles());
}

// One press on a standing parent: its colour, the mode of the press, the balance at that moment,
// and whether a child pole is dragged out.
struct MoneyCase {
  const char* name;
  PoleType parent;
  InteractionMode mode;
  int money;
  bool starts;
};

class ParentMoneyTest : public testing::TestWithParam<MoneyCase> {};

// A yellow pole costs 100, yet a red parent refuses it at 200 and allows it at 300, since the
// parent's own price is what counts. The pair 100 and 99 shows that having exactly the price is
// enough. The last two cases have plenty of money, so only the colour can refuse them.
INSTANTIATE_TEST_SUITE_P(
    Money, ParentMoneyTest,
    testing::Values(
        MoneyCase{"RedParentYellowChildAt200", PoleType::Red, InteractionMode::YellowPolePlant, 200, false},
        MoneyCase{"RedParentYellowChildAt300", PoleType::Red, InteractionMode::YellowPolePlant, 300, true},
        MoneyCase{"YellowParentAt100", PoleType::Yellow, InteractionMode::YellowPolePlant, 100, true},
        MoneyCase{"YellowParentAt99", PoleType::Yellow, InteractionMode::YellowPolePlant, 99, false},
        MoneyCase{"YellowParentBlueMode", PoleType::Yellow, InteractionMode::BluePolePlant, 5000, false},
        MoneyCase{"BlueParentRedMode", PoleType::Blue, InteractionMode::RedPolePlant, 5000, false}),
    [](const testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

TEST_P(ParentMoneyTest, APoleTestsItsOwnPriceAndFeedsOnlyItsColours) {
  const MoneyCase& c = GetParam();
  NetworkWorld w;
  // The cast holds only while each colour has the same number in PoleType as its plant mode has in
  // InteractionMode.
  game::ElectricPole* parent = w.pool().GetPole(static_cast<InteractionMode>(static_cast<int>(c.parent)));
  parent->object().SetActive(true);
  // Init makes the pole a standing one without a drag, so no other pole or station has a part in
  // the outcome. The balance is set afterwards, right before the press that tests it.
  parent->Init(&w.pool(), 1.0f, w.pool().GetID(), -10);
  game::MoneyStats::Of(w.world()).SetMoney(c.money);
  parent->BeginInteract({c.mode, parent->transform().position()});
  EXPECT_EQ(parent->ChildPole() != nullptr, c.starts);
  // The point of interest moves to the dragged child while a drag runs and stays on the parent
  // when none has started.
  EXPECT_EQ(parent->TransformOfInterest(),
            c.starts ? &parent->ChildPole()->transform() : &parent->transform());
}

}  // namespace
}  // namespace network_test
