#pragma once
// Shared pieces of the save tests: a throw-away data folder and sample records.
#include <string>

#include "game/persistence/save_data.h"
#include "game/persistence/save_data_writer.h"
#include "support/temp_folder.h"

namespace save_testing {

/// A throw-away data folder.
using DataFolder = engine::testing::TempFolder;

/// A pole record whose fields all differ, so that a swapped field shows.
inline game::PlacedPoleData Pole(std::int32_t id, game::PoleType type = game::PoleType::Blue, float x = 1.5f,
                                 bool inBuilding = false) {
  engine::Vec3 building = inBuilding ? engine::Vec3(x, 0.5f, -7.25f) : engine::Vec3(0.0f);
  return game::PlacedPoleData(
      {.poleType = type,
       .polePosition = engine::Vec3(x, 0.0f, -2.0f),
       .targetPositions = {engine::Vec3(x - 1.0f, 2.5f, 0.125f), engine::Vec3(x + 1.0f, 2.5f, 0.375f)},
       .energyLevel = 0.8f,
       .childCount = id % 3,
       .isInBuilding = inBuilding,
       .id = id,
       .parentID = id - 1,
       .buildingTargetPos = building,
       .isPlaced = true,
       .canPlace = id % 2 == 0});
}

/// A record with poles in several slots, flags, counts and tutorial entries.
inline game::SaveData SampleRecord(std::int32_t money = 4321) {
  game::SaveData data(money);
  data.SavePolePlacementData(0, game::SaveData::PoleList{Pole(1, game::PoleType::Yellow, 3.25f),
                                                         Pole(2, game::PoleType::Yellow, -4.5f, true)});
  data.SavePolePlacementData(1, game::SaveData::PoleList{Pole(7, game::PoleType::Red, 10.0f)});
  data.SavePolePlacementData(4, game::SaveData::PoleList{Pole(3, game::PoleType::Blue, 0.1f),
                                                         Pole(4, game::PoleType::Red, 1e-3f, true),
                                                         Pole(5, game::PoleType::Yellow, 123456.78f)});
  data.SaveStationsData(0, game::SaveData::FlagList{true, false});
  data.SaveStationsData(4, game::SaveData::FlagList{false});
  data.SaveTreeData(1, game::SaveData::FlagList{true, false, true});
  data.SetCompletedOrdersByMapCount(0, 3);
  data.SetCompletedOrdersByMapCount(1, 2);
  data.SetCompletedOrdersByMapCount(4, 1);
  data.SetFinishedTutorials(0, 4);
  data.SetFinishedTutorials(1, 3);
  return data;
}

/// The file text of a record (which must be writable).
inline std::string TextOf(const game::SaveData& data) { return game::SaveDataWriter::Write(data).value(); }

}  // namespace save_testing

namespace save_testing {

/// The two records the crash test's child saves in turn. Small, so that the many kills of the test
/// stay quick under the sanitizers; which of the two a file holds shows in every slot.
inline game::SaveData CrashRecord(int which) {
  game::SaveData data(which == 0 ? 1000 : 2000);
  for (int slot = 0; slot < 2; ++slot) {
    game::SaveData::PoleList poles;
    for (int i = 0; i < 3; ++i)
      poles.push_back(Pole(slot * 100 + i + which, static_cast<game::PoleType>(i % 3), 0.37f * i - which));
    data.SavePolePlacementData(slot, poles);
    data.SaveStationsData(slot, game::SaveData::FlagList{which == 0, true, false});
    data.SaveTreeData(slot, game::SaveData::FlagList(8, which == 1));
    data.SetCompletedOrdersByMapCount(slot, 3 + which);
  }
  data.SetFinishedTutorials(0, 4);
  data.SetFinishedTutorials(1, which);
  return data;
}

}  // namespace save_testing
