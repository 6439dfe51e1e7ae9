/*
 * Tests the record that holds a game's saved state, mainly its numbered slots. Values go in
 * through the setters and are checked twice: through the getters, and through the text the record
 * is written as. The second view is needed because the count getters return 0 both for a stored
 * zero and for a slot the list does not reach. Some tests also pass the text through the reader,
 * where a slot that held none comes back as an empty list.
 */
#include "game/persistence/save_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "game/persistence/save_data_reader.h"
#include "save_test_support.h"

namespace game {
namespace {

using save_testing::Pole;
using save_testing::SampleRecord;
using save_testing::TextOf;
using Steps = std::vector<std::pair<int, std::int32_t>>;

// What the file holds under `key`: the one place where none (written as []) and the lists show.
nlohmann::json FileValue(const SaveData& data, const char* key) {
  // The text is parsed by an independent JSON library, not by the save reader, so a mistake shared
  // by writer and reader would still show. A missing key gives a JSON null here, which equals
  // neither an empty array nor a list.
  return nlohmann::json::parse(TextOf(data))[key];
}

// A count is stored at its slot's own index, and a list that is too short is filled with zeros up
// to it. The list stops at the highest slot set so far.
TEST(SaveData, CompletedOrdersListGrowsWithZerosToHoldTheSlot) {
  struct Case {
    const char* name;
    Steps steps;
    std::vector<std::int32_t> list;
  };
  // In the gap case the list is [1] when slot 3 gets 2, so slots 1 and 2 are filled with 0 and the
  // result is [1,0,0,2]. Refused slots must leave the list as it is: slot 1000000 must not make it
  // grow.
  const std::vector<Case> cases = {
      {"first slot on none", {{0, 3}}, {3}},
      {"later slot on none", {{2, 1}}, {0, 0, 1}},
      {"gap after an entry", {{0, 1}, {3, 2}}, {1, 0, 0, 2}},
      {"overwrite inside", {{0, 1}, {3, 2}, {1, 5}}, {1, 5, 0, 2}},
      {"last slot", {{5, 9}}, {0, 0, 0, 0, 0, 9}},
      {"slots outside 0..5 refused", {{0, 1}, {6, 4}, {-1, 4}, {1000000, 4}}, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData data(5000);
    for (auto [slot, count] : c.steps) data.SetCompletedOrdersByMapCount(slot, count);
    EXPECT_EQ(FileValue(data, "_completedOrdersByMapCount"), nlohmann::json(c.list));
    // Runs past both ends of the valid slots 0 to 5, where the getter must return 0 and not read
    // outside the list.
    for (int slot = -1; slot <= 7; ++slot) {
      std::int32_t expected = slot >= 0 && slot < static_cast<int>(c.list.size()) ? c.list[slot] : 0;
      EXPECT_EQ(data.GetCompletedOrdersCount(slot), expected) << "slot " << slot;
    }
  }
}

// Unlike the order counts, a tutorial value for a slot the list does not reach is added once at
// the end, without zeros in between. The value can therefore land under a lower slot than the one
// asked for.
TEST(SaveData, FinishedTutorialsSetTheirEntryOrAppend) {
  struct Case {
    const char* name;
    Steps steps;
    std::vector<std::int32_t> list;
  };
  // In the fourth case slot 3 is set five times. The list has 0, 1, 2 and 3 entries at the first
  // four calls, so 7, 8, 9 and 1 are appended. At the fifth call index 3 exists, and its 1 becomes
  // 2.
  const std::vector<Case> cases = {
      {"slots in order", {{0, 4}, {1, 3}}, {4, 3}},
      {"then the first again", {{0, 4}, {1, 3}, {0, 5}}, {5, 3}},
      {"a later slot first is appended", {{3, 7}}, {7}},
      {"appends until the slot is held, then sets it",
       {{3, 7}, {3, 8}, {3, 9}, {3, 1}, {3, 2}},
       {7, 8, 9, 2}},
      {"slots outside 0..5 refused", {{0, 4}, {6, 1}, {-1, 1}}, {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData data(5000);
    for (auto [slot, count] : c.steps) data.SetFinishedTutorials(slot, count);
    EXPECT_EQ(FileValue(data, "_finishedTutsData"), nlohmann::json(c.list));
    for (int slot = -1; slot <= 6; ++slot) {
      std::int32_t expected = slot >= 0 && slot < static_cast<int>(c.list.size()) ? c.list[slot] : 0;
      EXPECT_EQ(data.GetTutorialData(slot), expected) << "slot " << slot;
    }
  }
}

TEST(SaveData, StoresEachSlotApartAndKeepsNoneApartFromEmpty) {
  SaveData data(5000);
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    EXPECT_EQ(data.GetPolePlacementData(slot), std::nullopt);
    EXPECT_EQ(data.GetStationsData(slot), std::nullopt);
    EXPECT_EQ(data.GetTreeData(slot), std::nullopt);
  }
  // The three kinds go to three different slots, and a neighbouring slot of each kind is checked
  // to be none afterwards. A value filed under the wrong kind or number would show there. The
  // empty station list must come back as a list and not as none.
  data.SavePolePlacementData(3, SaveData::PoleList{Pole(1), Pole(2)});
  data.SaveStationsData(2, SaveData::FlagList{});
  data.SaveTreeData(5, SaveData::FlagList{true, false});
  EXPECT_EQ(data.GetPolePlacementData(3), (SaveData::PoleList{Pole(1), Pole(2)}));
  EXPECT_EQ(data.GetStationsData(2), SaveData::FlagList{});
  EXPECT_EQ(data.GetTreeData(5), (SaveData::FlagList{true, false}));
  EXPECT_EQ(data.GetPolePlacementData(2), std::nullopt);
  EXPECT_EQ(data.GetStationsData(3), std::nullopt);
  EXPECT_EQ(data.GetTreeData(4), std::nullopt);

  // The file spells each slot under its own numbered key.
  EXPECT_EQ(FileValue(data, "_placedPolesData_3").size(), 2u);
  EXPECT_EQ(FileValue(data, "_treeData_5"), nlohmann::json({true, false}));

  // Storing none forgets the slot; a copy handed out does not reach back into the record.
  auto poles = data.GetPolePlacementData(3);
  // Changes the list handed out, then asks the record again: its first pole must still have the
  // child count that Pole(1) starts with.
  poles->front().UpdateChildCount(42);
  EXPECT_EQ(data.GetPolePlacementData(3)->front().ChildCount(), Pole(1).ChildCount());
  data.SavePolePlacementData(3, std::nullopt);
  EXPECT_EQ(data.GetPolePlacementData(3), std::nullopt);
  // In the file none and an empty list look the same, so the difference lasts only as long as the
  // record is in memory.
  EXPECT_EQ(FileValue(data, "_placedPolesData_3"), nlohmann::json::array());
}

TEST(SaveData, RefusesSlotsOutsideTheRecord) {
  SaveData data = SampleRecord();
  // The whole text is kept because a refused value might otherwise have landed in some other slot,
  // which the getters called with the bad slot would not reveal.
  const std::string before = TextOf(data);
  // These are the slot just below the range, the one just above it and one far outside.
  for (int slot : {-1, 6, 99}) {
    data.SavePolePlacementData(slot, SaveData::PoleList{Pole(9)});
    data.SaveStationsData(slot, SaveData::FlagList{true});
    data.SaveTreeData(slot, SaveData::FlagList{true});
    data.ClearLeveltData(slot);
    EXPECT_EQ(data.GetPolePlacementData(slot), std::nullopt);
    EXPECT_EQ(data.GetStationsData(slot), std::nullopt);
    EXPECT_EQ(data.GetTreeData(slot), std::nullopt);
  }
  EXPECT_EQ(TextOf(data), before);
}

TEST(SaveData, ClearLeveltDataForgetsOnlyTheSlotsLevelState) {
  SaveData data = SampleRecord();
  // Fills slot 2 with all four kinds of level state, so that each of the checks after clearing has
  // something that must have gone.
  data.SavePolePlacementData(2, SaveData::PoleList{Pole(11)});
  data.SaveStationsData(2, SaveData::FlagList{false, false});
  data.SaveTreeData(2, SaveData::FlagList{true});
  data.SetCompletedOrdersByMapCount(2, 4);
  // This copy is taken before the clearing and gives the expected values for the other slots.
  SaveData untouched = data;

  data.ClearLeveltData(2);
  // The checks go through the text, as a saved game would, so the cleared slot is expected to hold
  // empty lists and not none.
  std::optional<SaveData> read = SaveDataReader::Read(TextOf(data));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetPolePlacementData(2), SaveData::PoleList{});
  EXPECT_EQ(read->GetStationsData(2), SaveData::FlagList{});
  EXPECT_EQ(read->GetTreeData(2), SaveData::FlagList{});
  EXPECT_EQ(read->GetCompletedOrdersCount(2), 0);
  for (int slot : {0, 1, 4}) {
    // What was none went to the file as [] and came back empty.
    EXPECT_EQ(read->GetPolePlacementData(slot),
              untouched.GetPolePlacementData(slot).value_or(SaveData::PoleList{}))
        << "slot " << slot;
    EXPECT_EQ(read->GetStationsData(slot), untouched.GetStationsData(slot).value_or(SaveData::FlagList{}))
        << "slot " << slot;
    EXPECT_EQ(read->GetTreeData(slot), untouched.GetTreeData(slot).value_or(SaveData::FlagList{}))
        << "slot " << slot;
    EXPECT_EQ(read->GetCompletedOrdersCount(slot), untouched.GetCompletedOrdersCount(slot))
        << "slot " << slot;
  }
  // Finished tutorials and money belong to the whole game and not to a level, so clearing a slot
  // must leave them alone.
  EXPECT_EQ(FileValue(*read, "_finishedTutsData"), nlohmann::json({4, 3}));
  EXPECT_EQ(read->GetMoney(), untouched.GetMoney());
}

TEST(SaveData, ClearLeveltDataOfSlotsTheCountListDoesNotReach) {
  // The loop levels are cleared as slots 4, 3, 2; a list that stops short of them must neither stop the
  // clearing half-way nor grow.
  SaveData data(5000);
  // The list becomes [3] and reaches slot 0 alone, so the slots 2, 3 and 4 cleared below have
  // poles but no count entry.
  data.SetCompletedOrdersByMapCount(0, 3);
  for (int slot : {2, 3, 4}) data.SavePolePlacementData(slot, SaveData::PoleList{Pole(slot)});
  for (int slot : {4, 3, 2}) data.ClearLeveltData(slot);
  for (int slot : {2, 3, 4}) EXPECT_EQ(data.GetPolePlacementData(slot), std::nullopt) << "slot " << slot;
  EXPECT_EQ(FileValue(data, "_completedOrdersByMapCount"), nlohmann::json({3}));

  // The same with no count list at all: clearing must not create one.
  SaveData none(5000);
  none.ClearLeveltData(4);
  EXPECT_EQ(FileValue(none, "_completedOrdersByMapCount"), nlohmann::json::array());
}

TEST(SaveData, ARecordReadFromTextHoldsEachSlotUnderItsNumberedKey) {
  const std::string text = TextOf(SampleRecord());
  std::optional<SaveData> read = SaveDataReader::Read(text);
  ASSERT_TRUE(read);
  SaveData sample = SampleRecord();
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    // Slots the sample never stored were written as [] and read back as empty arrays.
    EXPECT_EQ(read->GetPolePlacementData(slot),
              sample.GetPolePlacementData(slot).value_or(SaveData::PoleList{}));
    EXPECT_EQ(read->GetStationsData(slot), sample.GetStationsData(slot).value_or(SaveData::FlagList{}));
    EXPECT_EQ(read->GetTreeData(slot), sample.GetTreeData(slot).value_or(SaveData::FlagList{}));
  }
}

}  // namespace
}  // namespace game
