#include "game/persistence/save_data_reader.h"

#include <cmath>

#include "game/common/pole_kinds.h"
#include "game/persistence/save_text_parser.h"

namespace game {
namespace {

// The file's keys. Every slot's list has a numbered key of its own; the record keeps them by slot.
constexpr std::string_view kRootKeys[] = {"_moneyCount",        "_completedOrdersByMapCount",
                                          "_placedPolesData_0", "_placedPolesData_1",
                                          "_placedPolesData_2", "_placedPolesData_3",
                                          "_placedPolesData_4", "_placedPolesData_5",
                                          "_stationsData_0",    "_stationsData_1",
                                          "_stationsData_2",    "_stationsData_3",
                                          "_stationsData_4",    "_stationsData_5",
                                          "_treeData_0",        "_treeData_1",
                                          "_treeData_2",        "_treeData_3",
                                          "_treeData_4",        "_treeData_5",
                                          "_finishedTutsData"};
constexpr int kMoneyKey = 0, kCompletedKey = 1, kFirstPolesKey = 2, kFirstStationsKey = 8,
              kFirstTreesKey = 14, kTutorialsKey = 20;
static_assert(kTutorialsKey - kFirstTreesKey == SaveData::kSlotCount);

constexpr std::string_view kPoleKeys[] = {
    "_poleType", "_polePosition", "_targetPositions",   "_energyLevel", "_childCount", "_isInBuilding",
    "_id",       "_parentID",     "_buildingTargetPos", "_isPlaced",    "_canPlace"};
constexpr std::uint32_t kEveryPoleKey = (1u << std::size(kPoleKeys)) - 1;
constexpr std::string_view kVectorKeys[] = {"x", "y", "z"};

// A count of finished things: a negative one cannot hold and reads as none done.
bool ReadCount(SaveTextParser& parser, std::int32_t& out) {
  if (!parser.ReadInt(out)) return false;
  if (out < 0) out = 0;
  return true;
}

bool ReadVec3(SaveTextParser& parser, engine::Vec3& out) {
  std::uint32_t found = 0;
  return parser.ReadObject(kVectorKeys, found, [&](int axis) {
    return parser.ReadFloat(out[static_cast<glm::length_t>(axis)]);
  }) && found == 7u;
}

// Exactly two vectors.
bool ReadTargets(SaveTextParser& parser, std::array<engine::Vec3, 2>& out) {
  std::size_t count = 0;
  return parser.ReadArray(2, [&] { return ReadVec3(parser, out[count++]); }) && count == 2;
}

bool IsFinite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// False: the value is not a pole record (the file is damaged). A well-formed record that cannot describe
// a pole is dropped: an unknown pole type, or a number that is not a finite float (restoring would plant
// the pole, and draw its cables, at a point that does not exist).
bool ReadPole(SaveTextParser& parser, SaveData::PoleList& poles) {
  PlacedPoleData::Definition pole;
  std::int32_t type = 0;
  std::uint32_t found = 0;
  const bool wellFormed = parser.ReadObject(kPoleKeys, found, [&](int key) {
    switch (key) {
      case 0:
        return parser.ReadInt(type);
      case 1:
        return ReadVec3(parser, pole.polePosition);
      case 2:
        return ReadTargets(parser, pole.targetPositions);
      case 3:
        return parser.ReadFloat(pole.energyLevel);
      case 4:
        return ReadCount(parser, pole.childCount);
      case 5:
        return parser.ReadBool(pole.isInBuilding);
      case 6:
        return parser.ReadInt(pole.id);
      case 7:
        return parser.ReadInt(pole.parentID);
      case 8:
        return ReadVec3(parser, pole.buildingTargetPos);
      case 9:
        return parser.ReadBool(pole.isPlaced);
      default:
        return parser.ReadBool(pole.canPlace);
    }
  });
  if (!wellFormed || found != kEveryPoleKey) return false;
  const bool knownType = FindPoleKind(static_cast<PoleType>(type)) != nullptr;
  const bool finite = IsFinite(pole.polePosition) && IsFinite(pole.targetPositions[0]) &&
                      IsFinite(pole.targetPositions[1]) && std::isfinite(pole.energyLevel) &&
                      IsFinite(pole.buildingTargetPos);
  if (knownType && finite) {
    pole.poleType = static_cast<PoleType>(type);
    poles.emplace_back(pole);
  }
  return true;
}

// A present key holds an array within `limit` whose every element reads; `read(list)` appends one
// element (or nothing, to drop it) and says whether it was valid. An empty array reads as empty, not none.
template <class T, class ReadElement>
bool ReadList(SaveTextParser& parser, std::size_t limit, std::optional<std::vector<T>>& out,
              ReadElement read) {
  std::vector<T>& list = out.emplace();
  return parser.ReadArray(limit, [&] { return read(parser, list); });
}

bool AppendCount(SaveTextParser& parser, std::vector<std::int32_t>& list) {
  std::int32_t value = 0;
  if (!ReadCount(parser, value)) return false;
  list.push_back(value);
  return true;
}

bool AppendFlag(SaveTextParser& parser, std::vector<bool>& list) {
  bool value = false;
  if (!parser.ReadBool(value)) return false;
  list.push_back(value);
  return true;
}

}  // namespace

std::optional<SaveData> SaveDataReader::Read(std::string_view text) {
  SaveTextParser parser(text);
  if (!parser.Start()) return std::nullopt;
  SaveData data(0);
  constexpr auto kSlots = static_cast<std::size_t>(SaveData::kSlotCount);
  std::uint32_t found = 0;
  const bool read = parser.ReadObject(kRootKeys, found, [&](int key) {
    if (key == kMoneyKey) return parser.ReadInt(data._moneyCount);
    if (key == kCompletedKey) return ReadList(parser, kSlots, data._completedOrdersByMapCount, AppendCount);
    if (key == kTutorialsKey) return ReadList(parser, kSlots, data._finishedTutsData, AppendCount);
    if (key < kFirstStationsKey)
      return ReadList(parser, SaveLimits::kMaxPolesPerSlot, data._placedPolesData[key - kFirstPolesKey],
                      ReadPole);
    if (key < kFirstTreesKey)
      return ReadList(parser, SaveLimits::kMaxFlagsPerSlot, data._stationsData[key - kFirstStationsKey],
                      AppendFlag);
    return ReadList(parser, SaveLimits::kMaxFlagsPerSlot, data._treeData[key - kFirstTreesKey], AppendFlag);
  });
  if (!read || !(found & (1u << kMoneyKey)) || !parser.Finish()) return std::nullopt;
  return data;
}

}  // namespace game
