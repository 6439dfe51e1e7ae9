#pragma once
// The game's progress: the money, and per map slot the completed orders, placed poles, station flags,
// tree flags and finished tutorial lessons. One record lives for the whole run; the save file holds it.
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

  /// Builds the per-slot working lists from the numbered fields, once.
  void Init();

  std::int32_t GetMoney() const { return _moneyCount; }
  void SetMoneyCount(std::int32_t moneyCount) { _moneyCount = moneyCount; }

  /// The slot's completed orders; 0 when the list is none or shorter.
  std::int32_t GetCompletedOrdersCount(int mapIndex);
  /// Lengthens the list with zeros to hold the slot, then sets its entry.
  void SetCompletedOrdersByMapCount(int mapIndex, std::int32_t count);

  /// Copies of the slot's data (none when nothing was stored).
  std::optional<PoleList> GetPolePlacementData(int mapIndex);
  std::optional<FlagList> GetStationsData(int mapIndex);
  std::optional<FlagList> GetTreeData(int mapIndex);
  /// Replace the slot's data (none forgets it).
  void SavePolePlacementData(int mapIndex, std::optional<PoleList> data);
  void SaveStationsData(int mapIndex, std::optional<FlagList> data);
  void SaveTreeData(int mapIndex, std::optional<FlagList> data);

  /// The slot's finished tutorial lessons; 0 when the list is none or shorter.
  std::int32_t GetTutorialData(int mapIndex);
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
  // The numbered field of a slot (the slot must be valid).
  std::optional<PoleList>& PolesField(int slot);
  std::optional<FlagList>& StationsField(int slot);
  std::optional<FlagList>& TreeField(int slot);
  const std::optional<PoleList>& PolesField(int slot) const;
  const std::optional<FlagList>& StationsField(int slot) const;
  const std::optional<FlagList>& TreeField(int slot) const;

  // Written to the file, in this order.
  std::int32_t _moneyCount;
  std::optional<CountList> _completedOrdersByMapCount;
  std::optional<PoleList> _placedPolesData_0;
  std::optional<PoleList> _placedPolesData_1;
  std::optional<PoleList> _placedPolesData_2;
  std::optional<PoleList> _placedPolesData_3;
  std::optional<PoleList> _placedPolesData_4;
  std::optional<PoleList> _placedPolesData_5;
  std::optional<FlagList> _stationsData_0;
  std::optional<FlagList> _stationsData_1;
  std::optional<FlagList> _stationsData_2;
  std::optional<FlagList> _stationsData_3;
  std::optional<FlagList> _stationsData_4;
  std::optional<FlagList> _stationsData_5;
  std::optional<FlagList> _treeData_0;
  std::optional<FlagList> _treeData_1;
  std::optional<FlagList> _treeData_2;
  std::optional<FlagList> _treeData_3;
  std::optional<FlagList> _treeData_4;
  std::optional<FlagList> _treeData_5;
  std::optional<CountList> _finishedTutsData;

  // Working lists, indexed by slot once Init has run; every store changes them and the numbered field
  // together, so the two always agree.
  std::vector<std::optional<FlagList>> _stationsData;
  std::vector<std::optional<FlagList>> _treeData;
  std::vector<std::optional<PoleList>> _placedPolesData;
  bool _isInit = false;
};

}  // namespace game
