#pragma once
// The game's progress: the money, and per map slot the completed orders, placed poles, station flags,
// tree flags and finished tutorial lessons. One record lives for the whole run; the save file holds it.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/persistence/placed_pole_data.h"
#include "game/persistence/save_limits.h"

namespace game {

/// A plain value record. "None" (no array) and an empty array are kept apart, as the file keeps them;
/// every reader of the record treats an empty array like none. Slot numbers outside 0..5 are refused
/// by every operation: reads give none or 0, stores change nothing.
class SaveData {
 public:
  using PoleList = std::vector<PlacedPoleData>;
  using FlagList = std::vector<bool>;
  using CountList = std::vector<std::int32_t>;
  static constexpr int kSlotCount = SaveLimits::kSlotCount;

  /// `startingMoney` as the money; every array and list none.
  explicit SaveData(std::int32_t startingMoney);

  std::int32_t GetMoney() const { return _moneyCount; }
  void SetMoneyCount(std::int32_t moneyCount) { _moneyCount = moneyCount; }

  /// The slot's completed orders; 0 when the list is none or shorter.
  std::int32_t GetCompletedOrdersCount(int mapIndex) const;
  /// Lengthens the list with zeros to hold the slot, then sets its entry.
  void SetCompletedOrdersByMapCount(int mapIndex, std::int32_t count);

  /// Copies of the slot's data (none when nothing was stored).
  std::optional<PoleList> GetPolePlacementData(int mapIndex) const;
  std::optional<FlagList> GetStationsData(int mapIndex) const;
  std::optional<FlagList> GetTreeData(int mapIndex) const;
  /// Replace the slot's data (none forgets it).
  void SavePolePlacementData(int mapIndex, std::optional<PoleList> data);
  void SaveStationsData(int mapIndex, std::optional<FlagList> data);
  void SaveTreeData(int mapIndex, std::optional<FlagList> data);

  /// The slot's finished tutorial lessons; 0 when the list is none or shorter.
  std::int32_t GetTutorialData(int mapIndex) const;
  /// Sets the slot's entry if the list has one, otherwise appends `count` at the end of the list.
  void SetFinishedTutorials(int mapIndex, std::int32_t count);

  /// Forgets the slot's poles, station flags, tree flags and completed-order count; the money and
  /// the slot's tutorial entry stay.
  void ClearLeveltData(int mapIndex);

  /// Same content as the file would hold: money, counts and slots, with none and empty alike.
  bool operator==(const SaveData& other) const;

 private:
  friend class SaveDataWriter;
  friend class SaveDataReader;

  static bool IsSlot(int mapIndex) { return mapIndex >= 0 && mapIndex < kSlotCount; }

  // One copy of everything, indexed by slot. The file spells the per-slot lists as numbered keys
  // ("_placedPolesData_0" ... "_treeData_5"); those names exist only in the reader and the writer.
  std::int32_t _moneyCount;
  std::optional<CountList> _completedOrdersByMapCount;
  std::array<std::optional<PoleList>, kSlotCount> _placedPolesData;
  std::array<std::optional<FlagList>, kSlotCount> _stationsData;
  std::array<std::optional<FlagList>, kSlotCount> _treeData;
  std::optional<CountList> _finishedTutsData;
};

}  // namespace game
