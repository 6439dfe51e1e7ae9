#include "game/persistence/save_data.h"

#include <type_traits>
#include <utility>

namespace game {

SaveData::SaveData(std::int32_t startingMoney) : _moneyCount(startingMoney) {}

std::int32_t SaveData::GetCompletedOrdersCount(int mapIndex) const {
  if (!_completedOrdersByMapCount || mapIndex < 0 ||
      static_cast<std::size_t>(mapIndex) >= _completedOrdersByMapCount->size())
    return 0;
  return (*_completedOrdersByMapCount)[static_cast<std::size_t>(mapIndex)];
}

void SaveData::SetCompletedOrdersByMapCount(int mapIndex, std::int32_t count) {
  if (!IsSlot(mapIndex)) return;
  auto index = static_cast<std::size_t>(mapIndex);
  if (!_completedOrdersByMapCount) _completedOrdersByMapCount.emplace();
  if (_completedOrdersByMapCount->size() < index + 1) _completedOrdersByMapCount->resize(index + 1, 0);
  (*_completedOrdersByMapCount)[index] = count;
}

std::optional<SaveData::PoleList> SaveData::GetPolePlacementData(int mapIndex) const {
  if (!IsSlot(mapIndex)) return std::nullopt;
  return _placedPolesData[static_cast<std::size_t>(mapIndex)];
}

std::optional<SaveData::FlagList> SaveData::GetStationsData(int mapIndex) const {
  if (!IsSlot(mapIndex)) return std::nullopt;
  return _stationsData[static_cast<std::size_t>(mapIndex)];
}

std::optional<SaveData::FlagList> SaveData::GetTreeData(int mapIndex) const {
  if (!IsSlot(mapIndex)) return std::nullopt;
  return _treeData[static_cast<std::size_t>(mapIndex)];
}

void SaveData::SavePolePlacementData(int mapIndex, std::optional<PoleList> data) {
  if (!IsSlot(mapIndex)) return;
  _placedPolesData[static_cast<std::size_t>(mapIndex)] = std::move(data);
}

void SaveData::SaveStationsData(int mapIndex, std::optional<FlagList> data) {
  if (!IsSlot(mapIndex)) return;
  _stationsData[static_cast<std::size_t>(mapIndex)] = std::move(data);
}

void SaveData::SaveTreeData(int mapIndex, std::optional<FlagList> data) {
  if (!IsSlot(mapIndex)) return;
  _treeData[static_cast<std::size_t>(mapIndex)] = std::move(data);
}

std::int32_t SaveData::GetTutorialData(int mapIndex) const {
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
  if (!IsSlot(mapIndex)) return;
  auto index = static_cast<std::size_t>(mapIndex);
  _placedPolesData[index].reset();
  _stationsData[index].reset();
  _treeData[index].reset();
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
  for (std::size_t slot = 0; slot < _placedPolesData.size(); ++slot) {
    if (!same(_placedPolesData[slot], other._placedPolesData[slot]) ||
        !same(_stationsData[slot], other._stationsData[slot]) ||
        !same(_treeData[slot], other._treeData[slot]))
      return false;
  }
  return true;
}

}  // namespace game
