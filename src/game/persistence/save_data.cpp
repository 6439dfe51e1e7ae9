#include "game/persistence/save_data.h"

#include <array>
#include <type_traits>
#include <utility>

namespace game {

SaveData::SaveData(std::int32_t startingMoney) : _moneyCount(startingMoney) {}

void SaveData::Init() {
  if (_isInit) return;
  _placedPolesData.clear();
  _stationsData.clear();
  _treeData.clear();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    _placedPolesData.push_back(PolesField(slot));
    _stationsData.push_back(StationsField(slot));
    _treeData.push_back(TreeField(slot));
  }
  _isInit = true;
}

std::int32_t SaveData::GetCompletedOrdersCount(int mapIndex) {
  Init();
  if (!_completedOrdersByMapCount || mapIndex < 0 ||
      static_cast<std::size_t>(mapIndex) >= _completedOrdersByMapCount->size())
    return 0;
  return (*_completedOrdersByMapCount)[static_cast<std::size_t>(mapIndex)];
}

void SaveData::SetCompletedOrdersByMapCount(int mapIndex, std::int32_t count) {
  Init();
  if (!IsSlot(mapIndex)) return;
  auto index = static_cast<std::size_t>(mapIndex);
  if (!_completedOrdersByMapCount) _completedOrdersByMapCount.emplace();
  if (_completedOrdersByMapCount->size() < index + 1) _completedOrdersByMapCount->resize(index + 1, 0);
  (*_completedOrdersByMapCount)[index] = count;
}

std::optional<SaveData::PoleList> SaveData::GetPolePlacementData(int mapIndex) {
  Init();
  if (!IsSlot(mapIndex)) return std::nullopt;
  return _placedPolesData[static_cast<std::size_t>(mapIndex)];
}

std::optional<SaveData::FlagList> SaveData::GetStationsData(int mapIndex) {
  Init();
  if (!IsSlot(mapIndex)) return std::nullopt;
  return _stationsData[static_cast<std::size_t>(mapIndex)];
}

std::optional<SaveData::FlagList> SaveData::GetTreeData(int mapIndex) {
  Init();
  if (!IsSlot(mapIndex)) return std::nullopt;
  return _treeData[static_cast<std::size_t>(mapIndex)];
}

void SaveData::SavePolePlacementData(int mapIndex, std::optional<PoleList> data) {
  Init();
  if (!IsSlot(mapIndex)) return;
  PolesField(mapIndex) = data;
  _placedPolesData[static_cast<std::size_t>(mapIndex)] = std::move(data);
}

void SaveData::SaveStationsData(int mapIndex, std::optional<FlagList> data) {
  Init();
  if (!IsSlot(mapIndex)) return;
  StationsField(mapIndex) = data;
  _stationsData[static_cast<std::size_t>(mapIndex)] = std::move(data);
}

void SaveData::SaveTreeData(int mapIndex, std::optional<FlagList> data) {
  Init();
  if (!IsSlot(mapIndex)) return;
  TreeField(mapIndex) = data;
  _treeData[static_cast<std::size_t>(mapIndex)] = std::move(data);
}

std::int32_t SaveData::GetTutorialData(int mapIndex) {
  Init();
  if (!_finishedTutsData || mapIndex < 0 || static_cast<std::size_t>(mapIndex) >= _finishedTutsData->size())
    return 0;
  return (*_finishedTutsData)[static_cast<std::size_t>(mapIndex)];
}

void SaveData::SetFinishedTutorials(int mapIndex, std::int32_t count) {
  // Refusing other slots also keeps the list at six entries at most: a call appends only while the
  // list is too short to hold its slot.
  if (!IsSlot(mapIndex)) return;
  if (!_finishedTutsData) _finishedTutsData.emplace();
  auto index = static_cast<std::size_t>(mapIndex);
  if (index < _finishedTutsData->size()) {
    (*_finishedTutsData)[index] = count;
  } else {
    // Appended, not put at the slot's position: the first two maps are always entered in order.
    _finishedTutsData->push_back(count);
  }
}

void SaveData::ClearLeveltData(int mapIndex) {
  Init();
  if (!IsSlot(mapIndex)) return;
  auto index = static_cast<std::size_t>(mapIndex);
  _placedPolesData[index].reset();
  _stationsData[index].reset();
  _treeData[index].reset();
  PolesField(mapIndex).reset();
  StationsField(mapIndex).reset();
  TreeField(mapIndex).reset();
  // A slot the list does not reach already reads as 0; the list is not lengthened for it.
  if (_completedOrdersByMapCount && index < _completedOrdersByMapCount->size())
    (*_completedOrdersByMapCount)[index] = 0;
}

bool SaveData::operator==(const SaveData& other) const {
  // The file writes none as an empty array, so the two count as the same content.
  auto same = [](const auto& a, const auto& b) {
    using List = std::decay_t<decltype(*a)>;
    return (a ? *a : List{}) == (b ? *b : List{});
  };
  if (_moneyCount != other._moneyCount ||
      !same(_completedOrdersByMapCount, other._completedOrdersByMapCount) ||
      !same(_finishedTutsData, other._finishedTutsData))
    return false;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (!same(PolesField(slot), other.PolesField(slot)) ||
        !same(StationsField(slot), other.StationsField(slot)) ||
        !same(TreeField(slot), other.TreeField(slot)))
      return false;
  }
  return true;
}

std::optional<SaveData::PoleList>& SaveData::PolesField(int slot) {
  return const_cast<std::optional<PoleList>&>(std::as_const(*this).PolesField(slot));
}

std::optional<SaveData::FlagList>& SaveData::StationsField(int slot) {
  return const_cast<std::optional<FlagList>&>(std::as_const(*this).StationsField(slot));
}

std::optional<SaveData::FlagList>& SaveData::TreeField(int slot) {
  return const_cast<std::optional<FlagList>&>(std::as_const(*this).TreeField(slot));
}

const std::optional<SaveData::PoleList>& SaveData::PolesField(int slot) const {
  static constexpr std::array<std::optional<PoleList> SaveData::*, kSlotCount> kFields = {
      &SaveData::_placedPolesData_0, &SaveData::_placedPolesData_1, &SaveData::_placedPolesData_2,
      &SaveData::_placedPolesData_3, &SaveData::_placedPolesData_4, &SaveData::_placedPolesData_5};
  return this->*kFields[static_cast<std::size_t>(slot)];
}

const std::optional<SaveData::FlagList>& SaveData::StationsField(int slot) const {
  static constexpr std::array<std::optional<FlagList> SaveData::*, kSlotCount> kFields = {
      &SaveData::_stationsData_0, &SaveData::_stationsData_1, &SaveData::_stationsData_2,
      &SaveData::_stationsData_3, &SaveData::_stationsData_4, &SaveData::_stationsData_5};
  return this->*kFields[static_cast<std::size_t>(slot)];
}

const std::optional<SaveData::FlagList>& SaveData::TreeField(int slot) const {
  static constexpr std::array<std::optional<FlagList> SaveData::*, kSlotCount> kFields = {
      &SaveData::_treeData_0, &SaveData::_treeData_1, &SaveData::_treeData_2,
      &SaveData::_treeData_3, &SaveData::_treeData_4, &SaveData::_treeData_5};
  return this->*kFields[static_cast<std::size_t>(slot)];
}

}  // namespace game
