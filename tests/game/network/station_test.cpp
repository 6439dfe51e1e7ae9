// Stations: the ready, dragging and used states, their IDs and saved flags, and what a press needs.
#include <gtest/gtest.h>

#include "network_world.h"

namespace network_test {
namespace {

// Stations are driven directly through their interact calls, or through the world's Drag helper,
// without a router in between. A press on a ready station in its own mode and with enough money
// brings out a child pole; moving it tests the spot, and the release either plants it, which
// leaves the station used, or cancels it, which leaves the station ready. The remaining tests
// cover how stations get their IDs and saved flags at set-up, and how orders hide and show them.
TEST(Station, AUsedStationIgnoresPressesUntilItsPoleIsRemoved) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricStation& station = w.station(0);
  game::ElectricPole* pole = w.Drag(station, {0, 0, 2}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(pole && pole->object().activeSelf());
  EXPECT_FALSE(station.CanPlacePoles());
  // The mode is the station's own, so it is the used state that refuses this press.
  station.BeginInteract({InteractionMode::YellowPolePlant, {0, 0, 0}});
  EXPECT_EQ(station.ChildPole(), nullptr);
  // A press in TreeCut mode removes a planted pole, and the removal has to reach back to the
  // station and make it ready.
  pole->BeginInteract({InteractionMode::TreeCut, pole->transform().position()});
  EXPECT_TRUE(station.CanPlacePoles());
  station.BeginInteract({InteractionMode::YellowPolePlant, {0, 0, 0}});
  EXPECT_NE(station.ChildPole(), nullptr);
}

// The ID is the array index minus 10, so indices 0, 1 and 2 give -10, -9 and -8. A flag of true
// means ready. Two flags are given for three stations, and the third falls back to ready.
TEST(Station, IdsFollowTheArrayFromMinusTenAndSavedFlagsApplyWhereGiven) {
  NetworkWorld w(
      {.stations = {{PoleType::Yellow, {0, 0, 0}}, {PoleType::Blue, {5, 0, 0}}, {PoleType::Red, {10, 0, 0}}},
       .stationFlags = std::vector<bool>{false, true}});
  EXPECT_EQ(w.station(0).ID(), -10);
  EXPECT_EQ(w.station(1).ID(), -9);
  EXPECT_EQ(w.station(2).ID(), -8);
  EXPECT_FALSE(w.station(0).CanPlacePoles());
  EXPECT_TRUE(w.station(1).CanPlacePoles());
  EXPECT_TRUE(w.station(2).CanPlacePoles());
  EXPECT_EQ(w.manager().GetStationByID(-9), &w.station(1));
  // -11 and -7 lie just outside the range -10 to -8 on either side, where an index computed as ID
  // + 10 would be -1 and 3.
  EXPECT_EQ(w.manager().GetStationByID(-11), nullptr);
  EXPECT_EQ(w.manager().GetStationByID(-7), nullptr);
  EXPECT_EQ(w.station(1).Target(), w.station(1).transform().Find("Target"));
}

// The world has already set the stations up with the flag false. A second run without flags would
// turn the station ready, and one that filled the pool again would leave it with more than 15
// children.
TEST(Station, SetUpRunsOnceSoALaterCallWithoutFlagsKeepsTheSavedOnes) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}, .stationFlags = std::vector<bool>{false}});
  ASSERT_TRUE(w.manager().IsInit());
  w.manager().InitStations();
  EXPECT_FALSE(w.station(0).CanPlacePoles());
  EXPECT_EQ(w.pool().object().children().size(), 15u);
}

// An empty list is the extreme case of too few flags: no station has an entry, so each one takes
// the default.
TEST(Station, WithoutSavedFlagsEveryStationIsReady) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}, {PoleType::Blue, {5, 0, 0}}},
                  .stationFlags = std::vector<bool>{}});
  EXPECT_TRUE(w.station(0).CanPlacePoles());
  EXPECT_TRUE(w.station(1).CanPlacePoles());
}

struct PressCase {
  const char* name;
  PoleType station;
  InteractionMode mode;
  int money;
  bool starts;
};

class StationPressTest : public testing::TestWithParam<PressCase> {};

// 150 and 149 stand on either side of the blue price, which shows that having exactly the price is
// enough. The refused rows with 5000 have money to spare, so there the mode alone is the reason.
INSTANTIATE_TEST_SUITE_P(
    Presses, StationPressTest,
    testing::Values(PressCase{"OwnModeExactPrice", PoleType::Blue, InteractionMode::BluePolePlant, 150, true},
                    PressCase{"OwnModeOneBelow", PoleType::Blue, InteractionMode::BluePolePlant, 149, false},
                    PressCase{"CheaperMode", PoleType::Blue, InteractionMode::YellowPolePlant, 5000, false},
                    PressCase{"Chainsaw", PoleType::Yellow, InteractionMode::TreeCut, 5000, false},
                    PressCase{"NullMode", PoleType::Red, InteractionMode::Null, 5000, false},
                    PressCase{"RedExactPrice", PoleType::Red, InteractionMode::RedPolePlant, 300, true}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_P(StationPressTest, StartsADragOnlyInItsOwnModeWithTheMoneyForItsPole) {
  const PressCase& c = GetParam();
  NetworkWorld w({.stations = {{c.station, {0, 0, 0}}}, .money = c.money});
  game::ElectricStation& station = w.station(0);
  station.BeginInteract({c.mode, {0, 0, 0}});
  game::ElectricPole* child = station.ChildPole();
  // Stops the test on a mismatch, so the lines below use `child` only when it exists.
  ASSERT_EQ(child != nullptr, c.starts);
  EXPECT_EQ(station.TransformOfInterest(), c.starts ? &child->transform() : &station.transform());
  if (!c.starts) return;
  EXPECT_TRUE(child->object().activeSelf());
  EXPECT_EQ(child->PoleType(), c.station);
  EXPECT_EQ(child->EnergyLevel(), 1.0f);
  // -10 is the ID of the first station, so the new pole is linked to its source as soon as it is
  // pressed, before it is planted.
  EXPECT_EQ(child->ParentID(), -10);
  EXPECT_EQ(child->ID(), 1);
  // Nothing is charged before the release.
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), c.money);
}

// The counter is checked as well as the pointer: the first child has ID 1, so a current ID still
// at 1 shows that no further pole was taken and dropped.
TEST(Station, APressWhileItsChildIsDraggedStartsNoSecondChild) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricStation& station = w.station(0);
  station.BeginInteract({InteractionMode::YellowPolePlant, {0, 0, 0}});
  game::ElectricPole* first = station.ChildPole();
  station.BeginInteract({InteractionMode::YellowPolePlant, {0, 0, 0}});
  EXPECT_EQ(station.ChildPole(), first);
  EXPECT_EQ(w.pool().CurrentID(), 1);
}

// The first move brings the pole within 1 unit of the red building, where its mesh is hidden; the
// second puts it on the rock. EndInteract gets the zero vector, so the outcome rests on the last
// move. The earlier contact must leave nothing behind: no wire, no powered house, no money spent.
TEST(Station, ARedPoleDraggedOverARedBuildingThenAwayToABadSpotIsCancelled) {
  NetworkWorld w({.stations = {{PoleType::Red, {0, 0, 0}}},
                  .houses = {{PoleType::Red, {0, 0, 2.5f}}},
                  .rocks = {{6, 0, 0}}});
  game::ElectricStation& station = w.station(0);
  station.BeginInteract({InteractionMode::RedPolePlant, {0, 0, 0}});
  game::ElectricPole* child = station.ChildPole();
  station.ContinueInteract({InteractionMode::RedPolePlant, {0, 0, 1.5f}});
  ASSERT_FALSE(child->Mesh()->object().activeSelf());
  station.ContinueInteract({InteractionMode::RedPolePlant, {6, 0, 0}});
  station.EndInteract({InteractionMode::RedPolePlant, Vec3(0.0f)});
  EXPECT_FALSE(child->object().activeSelf());
  EXPECT_FALSE(child->LineRenderers()[0]->enabled());
  EXPECT_TRUE(station.CanPlacePoles());
  EXPECT_EQ(station.ChildPole(), nullptr);
  EXPECT_FALSE(w.house(0).IsBeingPowered());
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 5000);
}

}  // namespace
}  // namespace network_test

namespace network_test {
namespace {

// The numbers in `orders` are house indices and those in `orderStations` station indices, one list
// for each order. Station 0 is in no list and so stays visible throughout; station 1 waits for the
// second order.
TEST(Station, AStationOfAWaitingOrderIsHiddenUntilItsOrderIsGenerated) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}, {PoleType::Blue, {6, 0, 0}}},
                  .houses = {{PoleType::Yellow, {0, 0, 2.5f}}, {PoleType::Blue, {6, 0, 4}}},
                  .orders = {{0}, {1}},
                  .orderStations = {{}, {1}}});
  w.orders().EnqueueOrders();
  EXPECT_FALSE(w.station(1).object().activeSelf());
  w.orders().GenerateNextOrder();
  EXPECT_TRUE(w.station(0).object().activeSelf());
  EXPECT_FALSE(w.station(1).object().activeSelf());
  // Set up while hidden, it is ready the moment it shows.
  EXPECT_TRUE(w.station(1).IsInit());
  w.Drag(w.station(0), {0, 0, 1.5f}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(w.house(0).IsBeingPowered());
  w.orders().GenerateNextOrder();
  EXPECT_TRUE(w.station(1).object().activeSelf());
  EXPECT_TRUE(w.house(1).object().activeSelf());
  // Planting from the station proves that it works and is not merely visible, although it was set
  // up while inactive.
  game::ElectricPole* pole = w.Drag(w.station(1), {6, 0, 2.5f}, InteractionMode::BluePolePlant);
  EXPECT_TRUE(pole && pole->object().activeSelf());
}

}  // namespace
}  // namespace network_test
