/*
 * Pins down the save file's text and what survives a trip through it. Two tests compare the
 * written text with a literal, so a change of key order, spacing or number form fails them. The
 * others write records and read them back: finite floats must return with the same bits, poles
 * with a non-finite number must be missing, and a record over a size limit must not be written at
 * all. Reader and writer share the limits in SaveLimits, and the tests use those constants so that
 * they follow a change.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "game/persistence/save_data_reader.h"
#include "game/persistence/save_data_writer.h"
#include "save_test_support.h"

namespace game {
namespace {

using save_testing::Pole;
using save_testing::TextOf;

// The comparison covers the whole text byte for byte, with no white space between members. Slots
// that were never stored still write their key with [], so the file has the same set of keys
// whatever the record holds.
TEST(SaveFileFormat, AFreshRecordWritesEveryArrayKeyEmptyInFieldOrder) {
  EXPECT_EQ(TextOf(SaveData(5000)),
            R"({"_moneyCount":5000,"_completedOrdersByMapCount":[],)"
            R"("_placedPolesData_0":[],"_placedPolesData_1":[],"_placedPolesData_2":[],)"
            R"("_placedPolesData_3":[],"_placedPolesData_4":[],"_placedPolesData_5":[],)"
            R"("_stationsData_0":[],"_stationsData_1":[],"_stationsData_2":[],)"
            R"("_stationsData_3":[],"_stationsData_4":[],"_stationsData_5":[],)"
            R"("_treeData_0":[],"_treeData_1":[],"_treeData_2":[],)"
            R"("_treeData_3":[],"_treeData_4":[],"_treeData_5":[],"_finishedTutsData":[]})");
}

TEST(SaveFileFormat, PoleRecordsVectorsAndNumbersTakeTheirFixedForms) {
  // The values are picked for their spelling. A whole number gets .0 as in 1000.0, an exponent has
  // a sign and at least two digits as in 1e+07, and the zero keeps its minus. 7.0385307e-26f is
  // written 7.038531e-26, a shorter text for the same float. The pole type is written as a number,
  // here 2 for Red.
  SaveData data(-7);
  data.SavePolePlacementData(
      1,
      SaveData::PoleList{PlacedPoleData({.poleType = PoleType::Red,
                                         .polePosition = {1.5f, 0.0f, -2.0f},
                                         .targetPositions = {engine::Vec3(0.1f, -0.0f, 1e-45f),
                                                             engine::Vec3(3.4028235e38f, 123456.78f, 1e7f)},
                                         .energyLevel = 0.8f,
                                         .childCount = 2,
                                         .isInBuilding = true,
                                         .id = 12,
                                         .parentID = -1,
                                         .buildingTargetPos = {1000.0f, 1e-5f, 7.0385307e-26f},
                                         .isPlaced = true,
                                         .canPlace = false})});
  data.SaveStationsData(0, SaveData::FlagList{true, false});
  // Slot 0 was never set, so the list is written [0,2]. The tutorial list below holds just its one
  // entry.
  data.SetCompletedOrdersByMapCount(1, 2);
  data.SetFinishedTutorials(0, 4);
  EXPECT_EQ(
      TextOf(data),
      R"({"_moneyCount":-7,"_completedOrdersByMapCount":[0,2],"_placedPolesData_0":[],)"
      R"("_placedPolesData_1":[{"_poleType":2,"_polePosition":{"x":1.5,"y":0.0,"z":-2.0},)"
      R"("_targetPositions":[{"x":0.1,"y":-0.0,"z":1e-45},{"x":3.4028235e+38,"y":123456.78,"z":1e+07}],)"
      R"("_energyLevel":0.8,"_childCount":2,"_isInBuilding":true,"_id":12,"_parentID":-1,)"
      R"("_buildingTargetPos":{"x":1000.0,"y":1e-05,"z":7.038531e-26},"_isPlaced":true,"_canPlace":false}],)"
      R"("_placedPolesData_2":[],"_placedPolesData_3":[],"_placedPolesData_4":[],"_placedPolesData_5":[],)"
      R"("_stationsData_0":[true,false],"_stationsData_1":[],"_stationsData_2":[],)"
      R"("_stationsData_3":[],"_stationsData_4":[],"_stationsData_5":[],)"
      R"("_treeData_0":[],"_treeData_1":[],"_treeData_2":[],)"
      R"("_treeData_3":[],"_treeData_4":[],"_treeData_5":[],"_finishedTutsData":[4]})");
}

// Comparing bits tells -0.0 from 0.0, which compare equal as floats.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Every float of a pole record, in a fixed order.
std::vector<float> Floats(const PlacedPoleData& p) {
  // Gives 13 floats: four vectors of three, then the energy level. The pole must have two target
  // positions, as both are read without a check.
  std::vector<float> out;
  for (engine::Vec3 v :
       {p.PolePosition(), p.TargetPositions()[0], p.TargetPositions()[1], p.BuildingTargetPos()})
    out.insert(out.end(), {v.x, v.y, v.z});
  out.push_back(p.EnergyLevel());
  return out;
}

TEST(SaveFileFormat, EveryFiniteFloatReadsBackBitForBit) {
  // Starts with the edges of the format: both zeros, the ends of the normal and subnormal ranges,
  // and 16777217, which as a float is already rounded to 16777216.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               -2.0f,
                               0.1f,
                               7.0385307e-26f,  // its shortest text rounds wrongly through double
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min(),
                               std::bit_cast<float>(0x007fffffu),  // largest subnormal
                               16777217.0f};
  // The fixed seed gives the same values in each run, so a failure can be repeated.
  std::mt19937 random(12345);
  while (values.size() < 26000) {
    // Takes 32 random bits as a float, which spreads the values over all exponents instead of
    // crowding them in one range. Infinities and NaN are dropped, since the file cannot hold them.
    float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(f)) values.push_back(f);
  }
  // The mask keeps the sign and the 23 fraction bits and clears the exponent, which leaves a
  // subnormal, or a zero if the fraction is 0 as well.
  for (int i = 0; i < 400; ++i)  // subnormals are 1 in 256 of the patterns above; make sure of many
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random()) & 0x807fffffu));
  while (values.size() % 13 != 0) values.push_back(0.5f);

  SaveData data(0);
  SaveData::PoleList poles;
  // Each pole takes 13 values, in steps that need a length divisible by 13. The 26000 values and
  // 400 subnormals make 26400, padded by 3 to 26403, or 2031 poles, so f[12] stays inside the
  // vector.
  for (std::size_t i = 0; i < values.size(); i += 13) {
    const float* f = &values[i];
    poles.emplace_back(PlacedPoleData::Definition{
        .poleType = PoleType::Blue,
        .polePosition = engine::Vec3(f[0], f[1], f[2]),
        .targetPositions = {engine::Vec3(f[3], f[4], f[5]), engine::Vec3(f[6], f[7], f[8])},
        .energyLevel = f[12],
        .id = static_cast<std::int32_t>(i),
        .parentID = -1,
        .buildingTargetPos = engine::Vec3(f[9], f[10], f[11]),
        .isPlaced = true,
        .canPlace = true});
    // Writes a batch when it has as many poles as a slot may hold; one more and the writer would
    // refuse the record.
    if (poles.size() == SaveLimits::kMaxPolesPerSlot) {
      // i is a multiple of 13, and 13 leaves 1 when divided by 6, so i % 6 moves through the slots
      // 0 to 5 as the poles go on.
      data.SavePolePlacementData(static_cast<int>(i % 6), poles);
      std::optional<SaveData> read = SaveDataReader::Read(TextOf(data));
      ASSERT_TRUE(read);
      auto back = read->GetPolePlacementData(static_cast<int>(i % 6));
      ASSERT_TRUE(back);
      ASSERT_EQ(back->size(), poles.size());
      for (std::size_t p = 0; p < poles.size(); ++p) {
        std::vector<float> written = Floats(poles[p]);
        std::vector<float> readBack = Floats((*back)[p]);
        // Stops at the first float that differs, as the lists can hold thousands of values.
        for (std::size_t k = 0; k < written.size(); ++k)
          ASSERT_EQ(Bits(readBack[k]), Bits(written[k])) << "value " << written[k];
      }
      poles.clear();
    }
  }
}

// JSON has no spelling for NaN or infinity, and the reader refuses a text that contains one. A
// single bad pole must not cost the player the whole save, so that pole is dropped and the rest is
// written.
TEST(SaveFileFormat, PoleRecordsWithANonFiniteNumberAreLeftOut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Builds a pole that is sound except for the values passed in, so a test can place one bad
  // number in one field.
  auto odd = [](engine::Vec3 position, float energy, engine::Vec3 target, engine::Vec3 building) {
    return PlacedPoleData({.polePosition = position,
                           .targetPositions = {target, engine::Vec3(0.0f)},
                           .energyLevel = energy,
                           .id = 50,
                           .parentID = -1,
                           .buildingTargetPos = building,
                           .isPlaced = true,
                           .canPlace = true});
  };
  const engine::Vec3 zero(0.0f);
  SaveData data(5000);
  // Puts the bad number in the position, the energy level, a target and the building target in
  // turn, and in different components. The good poles stand between them, to show that they close
  // up in their old order.
  data.SavePolePlacementData(
      0,
      SaveData::PoleList{Pole(1), odd({nan, 0, 0}, 1.0f, zero, zero), Pole(2), odd(zero, inf, zero, zero),
                         odd(zero, 1.0f, {0, -inf, 0}, zero), odd(zero, 1.0f, zero, {0, 0, nan}), Pole(3)});
  std::optional<SaveData> read = SaveDataReader::Read(TextOf(data));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetPolePlacementData(0), (SaveData::PoleList{Pole(1), Pole(2), Pole(3)}));
}

TEST(SaveFileFormat, ARecordBeyondTheLimitsIsNotWritten) {
  auto withPoles = [](std::size_t n) {
    SaveData data(5000);
    data.SavePolePlacementData(5, SaveData::PoleList(n, Pole(1)));
    return data;
  };
  auto withTrees = [](std::size_t n) {
    SaveData data(5000);
    data.SaveTreeData(3, SaveData::FlagList(n, true));
    return data;
  };
  auto withStations = [](std::size_t n) {
    SaveData data(5000);
    data.SaveStationsData(0, SaveData::FlagList(n, false));
    return data;
  };
  // One entry too many is enough for the writer to give no result at all; it does not cut the list
  // down to the limit.
  EXPECT_FALSE(SaveDataWriter::Write(withPoles(SaveLimits::kMaxPolesPerSlot + 1)));
  EXPECT_FALSE(SaveDataWriter::Write(withTrees(SaveLimits::kMaxFlagsPerSlot + 1)));
  EXPECT_FALSE(SaveDataWriter::Write(withStations(SaveLimits::kMaxFlagsPerSlot + 1)));
  // At the limits the file is written and reads back whole.
  for (const SaveData& data :
       {withPoles(SaveLimits::kMaxPolesPerSlot), withTrees(SaveLimits::kMaxFlagsPerSlot),
        withStations(SaveLimits::kMaxFlagsPerSlot)}) {
    std::optional<SaveData> read = SaveDataReader::Read(TextOf(data));
    ASSERT_TRUE(read);
    // The slots never stored are none in data but empty lists after reading, so the two records
    // can be equal only because comparing them treats both as the same.
    EXPECT_EQ(*read, data);
  }
}

}  // namespace
}  // namespace game
