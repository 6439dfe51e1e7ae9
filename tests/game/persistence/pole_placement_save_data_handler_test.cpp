// Stations set up with their saved flags and saved poles re-created at set-up; at a completed order the
// slot takes the active poles' records and one flag per station.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/electric_station.h"
#include "save_handler_world.h"

namespace save_handler_test {
namespace {

// The position in this list is also the index of the station's flag, both in the saved list and in
// FlagsCase::ready.
const std::vector<network_test::StationSpec> kThreeStations = {
    {PoleType::Yellow, {0, 0, 0}}, {PoleType::Blue, {-10, 0, -10}}, {PoleType::Red, {10, 0, -10}}};

// Leaves childCount at the definition's default. The two target positions are fixed points that do
// not follow `at`, while buildingTargetPos does for a pole in a building: at (5, 0, 5) it is (5,
// 1.6, 5), otherwise the origin.
game::PlacedPoleData Record(PoleType type, Vec3 at, std::int32_t id, std::int32_t parent, bool placed = true,
                            bool inBuilding = false) {
  std::array<Vec3, 2> from = {Vec3(-0.4f, 2.1f, 0), Vec3(0.4f, 2.1f, 0)};
  return game::PlacedPoleData({.poleType = type,
                               .polePosition = at,
                               .targetPositions = from,
                               .energyLevel = 0.9f,
                               .isInBuilding = inBuilding,
                               .id = id,
                               .parentID = parent,
                               .buildingTargetPos = inBuilding ? at + Vec3(0, 1.6f, 0) : Vec3(0.0f),
                               .isPlaced = placed,
                               .canPlace = true});
}

// Keeps the pool's order, so a comparison checks the sequence of the active poles as well as which
// ones they are.
std::vector<std::int32_t> ActivePoleIds(game::ElectricPolePool& pool) {
  std::vector<std::int32_t> ids;
  for (game::ElectricPole* p : pool.Poles())
    if (p->object().activeInHierarchy()) ids.push_back(p->ID());
  return ids;
}

// A nullopt in saved means the slot has no list at all, as distinct from an empty one. The test
// indexes ready from 0 to 2, so it needs one entry per station.
struct FlagsCase {
  std::optional<std::vector<bool>> saved;
  std::vector<bool> ready;
};

class SavedStationFlags : public testing::TestWithParam<FlagsCase> {};

TEST_P(SavedStationFlags, SetTheStationsUpAndMissingOnesAreReady) {
  SaveData saved(5000);
  saved.SaveStationsData(0, GetParam().saved);
  SaveWorld w(
      {.network = {.stations = kThreeStations, .houses = {{PoleType::Yellow, {5, 0, 5}}}, .orders = {{0}}},
       .file = saved});
  w.SetUp();
  ASSERT_TRUE(w.net().manager().IsInit());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.net().station(i).CanPlacePoles(), GetParam().ready[i]) << i;
}

// A list shorter than the stations leaves the rest ready: {false, true} blocks only station 0, and
// station 2 has no flag. A longer one has its surplus ignored: the fourth flag, true, changes none
// of the three stations.
INSTANTIATE_TEST_SUITE_P(Flags, SavedStationFlags,
                         testing::Values(FlagsCase{std::nullopt, {true, true, true}},
                                         FlagsCase{std::vector<bool>{}, {true, true, true}},
                                         FlagsCase{std::vector<bool>{false, true}, {false, true, true}},
                                         FlagsCase{std::vector<bool>{false, false, false, true},
                                                   {false, false, false}}));

// The unplaced record sits between two placed ones and has the highest ID, 9, so the test shows
// both that skipping it does not stop the restore and that its ID does not raise the pool's
// counter past 7.
TEST(PolePlacementSaveDataHandler, RestoresThePlacedRecordsInOrderAndSkipsTheOthers) {
  SaveData saved(5000);
  const game::PlacedPoleData yellow = Record(PoleType::Yellow, {0, 0, 2}, 4, -10);
  const game::PlacedPoleData notPlaced = Record(PoleType::Blue, {3, 0, 3}, 9, -9, false);
  const game::PlacedPoleData red = Record(PoleType::Red, {5, 0, 5}, 7, -8, true, true);
  saved.SavePolePlacementData(0, SaveData::PoleList{yellow, notPlaced, red});
  SaveWorld w(
      {.network = {.stations = kThreeStations, .houses = {{PoleType::Red, {5, 0, 5}}}, .orders = {{0}}},
       .file = saved});
  w.SetUp();
  game::ElectricPolePool& pool = w.net().pool();
  EXPECT_EQ(ActivePoleIds(pool), (std::vector<std::int32_t>{4, 7}));
  // New poles take IDs above the restored ones; the record not placed reserves nothing.
  EXPECT_EQ(pool.CurrentID(), 7);
  std::vector<game::ElectricPole*> active;
  for (game::ElectricPole* p : pool.Poles())
    if (p->object().activeInHierarchy()) active.push_back(p);
  ASSERT_EQ(active.size(), 2u);
  // Whole records are compared, so the saved ID, parent, energy and target points must come back
  // unchanged, not be worked out again from the scene.
  EXPECT_EQ(*active[0]->PlacedData(), yellow);
  EXPECT_EQ(*active[1]->PlacedData(), red);
  EXPECT_EQ(active[1]->PoleType(), PoleType::Red);
  EXPECT_EQ(active[0]->transform().position(), Vec3(0, 0, 2));
}

TEST(PolePlacementSaveDataHandler, ACompletedOrderSavesTheActivePolesAndTheStationFlags) {
  SaveWorld w({.network = {.stations = {{PoleType::Yellow, {0, 0, 0}}, {PoleType::Yellow, {-10, 0, -10}}},
                           .houses = {{PoleType::Yellow, {0, 0, 5}}},
                           .orders = {{0}}}});
  w.SetUp();
  network_test::NetworkWorld& net = w.net();
  game::ElectricPole* first = net.Drag(net.station(0), {0, 0, 2.5f}, InteractionMode::YellowPolePlant);
  // A second branch from the first pole, made only to be cut again, so that the save has an
  // inactive pole to leave out.
  game::ElectricPole* removed = net.Drag(*first, {2.5f, 0, 2.5f}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(removed->object().activeSelf());
  // Interacting in TreeCut mode deactivates the pole within this call, before the order completes
  // and the slot is written.
  removed->BeginInteract({InteractionMode::TreeCut, removed->transform().position()});
  ASSERT_FALSE(removed->object().activeSelf());
  // This pole reaches the only house, at (0, 0, 5). Powering it completes the single order, and
  // that triggers the save, so the file can be read without any further step.
  game::ElectricPole* last = net.Drag(*first, {0, 0, 5}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(net.house(0).IsBeingPowered());

  std::optional<SaveData> file = w.File();
  ASSERT_TRUE(file);
  std::optional<SaveData::PoleList> poles = file->GetPolePlacementData(0);
  ASSERT_TRUE(poles);
  ASSERT_EQ(poles->size(), 2u);
  EXPECT_EQ((*poles)[0].ID(), first->ID());
  // The first pole had two poles dragged from it and one was cut, so the saved count is 1: removal
  // has to lower it before the save.
  EXPECT_EQ((*poles)[0].ChildCount(), 1);
  EXPECT_EQ((*poles)[1].ID(), last->ID());
  EXPECT_TRUE((*poles)[1].IsInBuilding());
  // Station 0 has already given out its pole and is saved as false; station 1 was never used and
  // stays true.
  EXPECT_EQ(file->GetStationsData(0), (std::optional<SaveData::FlagList>{{false, true}}));
}

}  // namespace
}  // namespace save_handler_test
