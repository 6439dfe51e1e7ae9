#include "game/persistence/save_data_reader.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/persistence/save_text_parser.h"

namespace game {
namespace {

using Json = nlohmann::json;

bool ReadInt(const Json& json, std::int32_t& out) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (json.is_number_unsigned()) {
    auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(kMax)) return false;
    out = static_cast<std::int32_t>(value);
    return true;
  }
  if (json.is_number_integer()) {
    auto value = json.get<std::int64_t>();
    if (value < kMin || value > kMax) return false;
    out = static_cast<std::int32_t>(value);
    return true;
  }
  return false;
}

// A count of finished things: a negative one cannot hold and reads as none done.
bool ReadCount(const Json& json, std::int32_t& out) {
  if (!ReadInt(json, out)) return false;
  if (out < 0) out = 0;
  return true;
}

// Any JSON number; integers are taken as floats too (a hand-edited "1" for 1.0).
bool ReadFloat(const Json& json, float& out) {
  if (json.is_number_float()) {
    // The parser already rounded the text to a float; the double holds that float exactly.
    out = static_cast<float>(json.get<double>());
  } else if (json.is_number_unsigned()) {
    out = static_cast<float>(json.get<std::uint64_t>());
  } else if (json.is_number_integer()) {
    out = static_cast<float>(json.get<std::int64_t>());
  } else {
    return false;
  }
  return true;
}

bool ReadBool(const Json& json, bool& out) {
  if (!json.is_boolean()) return false;
  out = json.get<bool>();
  return true;
}

const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// A missing member reads as null, which every typed read refuses.
const Json& Required(const Json& object, const char* key) {
  static const Json kMissing;
  const Json* member = Member(object, key);
  return member ? *member : kMissing;
}

bool ReadVec3(const Json* json, engine::Vec3& out) {
  if (!json || !json->is_object()) return false;
  const Json* x = Member(*json, "x");
  const Json* y = Member(*json, "y");
  const Json* z = Member(*json, "z");
  return x && y && z && ReadFloat(*x, out.x) && ReadFloat(*y, out.y) && ReadFloat(*z, out.z);
}

bool IsFinite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// False: the object is not a pole record (the file is damaged). `pole` stays empty when the record
// is well-formed but cannot describe a pole, which drops it.
bool ReadPole(const Json& json, std::optional<PlacedPoleData>& pole) {
  if (!json.is_object()) return false;
  std::int32_t type = 0, childCount = 0, id = 0, parentID = 0;
  engine::Vec3 position{0.0f}, buildingTarget{0.0f};
  std::array<engine::Vec3, 2> targets{engine::Vec3(0.0f), engine::Vec3(0.0f)};
  float energy = 0.0f;
  bool isInBuilding = false, isPlaced = false, canPlace = false;
  const Json* targetList = Member(json, "_targetPositions");
  if (!targetList || !targetList->is_array() || targetList->size() != 2) return false;
  auto need = [&json](const char* key) -> const Json& { return Required(json, key); };
  bool wellFormed = ReadInt(need("_poleType"), type) && ReadVec3(Member(json, "_polePosition"), position) &&
                    ReadVec3(&(*targetList)[0], targets[0]) && ReadVec3(&(*targetList)[1], targets[1]) &&
                    ReadFloat(need("_energyLevel"), energy) && ReadCount(need("_childCount"), childCount) &&
                    ReadBool(need("_isInBuilding"), isInBuilding) && ReadInt(need("_id"), id) &&
                    ReadInt(need("_parentID"), parentID) &&
                    ReadVec3(Member(json, "_buildingTargetPos"), buildingTarget) &&
                    ReadBool(need("_isPlaced"), isPlaced) && ReadBool(need("_canPlace"), canPlace);
  if (!wellFormed) return false;
  bool knownType =
      type >= static_cast<std::int32_t>(PoleType::Yellow) && type <= static_cast<std::int32_t>(PoleType::Red);
  // Restoring would plant the pole, and draw its cables, at a point that does not exist.
  bool finite = IsFinite(position) && IsFinite(targets[0]) && IsFinite(targets[1]) && std::isfinite(energy) &&
                IsFinite(buildingTarget);
  if (knownType && finite)
    pole.emplace(PlacedPoleData::Definition{.poleType = static_cast<PoleType>(type),
                                            .polePosition = position,
                                            .targetPositions = targets,
                                            .energyLevel = energy,
                                            .childCount = childCount,
                                            .isInBuilding = isInBuilding,
                                            .id = id,
                                            .parentID = parentID,
                                            .buildingTargetPos = buildingTarget,
                                            .isPlaced = isPlaced,
                                            .canPlace = canPlace});
  return true;
}

// A missing key reads as none; a present one must be an array within `limit` whose every element
// reads. `read(json, list)` appends one element (or nothing, to drop it) and says if it was valid.
template <class T, class ReadElement>
bool ReadList(const Json& root, const std::string& key, std::size_t limit, std::optional<std::vector<T>>& out,
              ReadElement read) {
  const Json* json = Member(root, key.c_str());
  if (!json) return true;
  if (!json->is_array() || json->size() > limit) return false;
  std::vector<T> values;
  values.reserve(json->size());
  for (const Json& element : *json)
    if (!read(element, values)) return false;
  out = std::move(values);
  return true;
}

bool AppendCount(const Json& json, std::vector<std::int32_t>& list) {
  std::int32_t value = 0;
  if (!ReadCount(json, value)) return false;
  list.push_back(value);
  return true;
}

bool AppendBool(const Json& json, std::vector<bool>& list) {
  bool value = false;
  if (!ReadBool(json, value)) return false;
  list.push_back(value);
  return true;
}

bool AppendPole(const Json& json, std::vector<PlacedPoleData>& list) {
  std::optional<PlacedPoleData> pole;
  if (!ReadPole(json, pole)) return false;
  if (pole) list.push_back(*pole);
  return true;
}

}  // namespace

std::optional<SaveData> SaveDataReader::Read(std::string_view text) {
  std::optional<Json> root = SaveTextParser::Parse(text);
  if (!root || !root->is_object()) return std::nullopt;
  const Json* money = Member(*root, "_moneyCount");
  std::int32_t moneyCount = 0;
  if (!money || !ReadInt(*money, moneyCount)) return std::nullopt;

  SaveData data(moneyCount);
  constexpr auto kSlots = static_cast<std::size_t>(SaveData::kSlotCount);
  if (!ReadList(*root, "_completedOrdersByMapCount", kSlots, data._completedOrdersByMapCount, AppendCount) ||
      !ReadList(*root, "_finishedTutsData", kSlots, data._finishedTutsData, AppendCount))
    return std::nullopt;
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    std::string digit(1, static_cast<char>('0' + slot));
    if (!ReadList(*root, "_placedPolesData_" + digit, SaveLimits::kMaxPolesPerSlot, data.PolesField(slot),
                  AppendPole) ||
        !ReadList(*root, "_stationsData_" + digit, SaveLimits::kMaxFlagsPerSlot, data.StationsField(slot),
                  AppendBool) ||
        !ReadList(*root, "_treeData_" + digit, SaveLimits::kMaxFlagsPerSlot, data.TreeField(slot),
                  AppendBool))
      return std::nullopt;
  }
  return data;
}

}  // namespace game
