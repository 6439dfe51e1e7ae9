#include "game/persistence/save_data_writer.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace game {
namespace {

void AppendInt(std::string& out, std::int32_t value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// The shortest text that reads back (with strtof) to the same 32-bit float, always with a decimal
// point or an exponent so that it reads as a float.
void AppendFloat(std::string& out, float value) {
  char buffer[32];
  char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void AppendVec3(std::string& out, engine::Vec3 v) {
  out += "{\"x\":";
  AppendFloat(out, v.x);
  out += ",\"y\":";
  AppendFloat(out, v.y);
  out += ",\"z\":";
  AppendFloat(out, v.z);
  out += '}';
}

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

void AppendPole(std::string& out, const PlacedPoleData& pole) {
  out += "{\"_poleType\":";
  AppendInt(out, static_cast<std::int32_t>(pole.PoleType()));
  out += ",\"_polePosition\":";
  AppendVec3(out, pole.PolePosition());
  out += ",\"_targetPositions\":[";
  AppendVec3(out, pole.TargetPositions()[0]);
  out += ',';
  AppendVec3(out, pole.TargetPositions()[1]);
  out += "],\"_energyLevel\":";
  AppendFloat(out, pole.EnergyLevel());
  out += ",\"_childCount\":";
  AppendInt(out, pole.ChildCount());
  out += ",\"_isInBuilding\":";
  AppendBool(out, pole.IsInBuilding());
  out += ",\"_id\":";
  AppendInt(out, pole.ID());
  out += ",\"_parentID\":";
  AppendInt(out, pole.ParentID());
  out += ",\"_buildingTargetPos\":";
  AppendVec3(out, pole.BuildingTargetPos());
  out += ",\"_isPlaced\":";
  AppendBool(out, pole.IsPlaced());
  out += ",\"_canPlace\":";
  AppendBool(out, pole.CanPlacePoles());
  out += '}';
}

// A field without an array is written as an empty array.
template <class T, class AppendElement>
void AppendArray(std::string& out, const std::optional<std::vector<T>>& values, AppendElement append) {
  out += '[';
  bool first = true;
  if (values) {
    for (const auto& value : *values) {
      if constexpr (std::is_same_v<T, PlacedPoleData>) {
        if (!SaveDataWriter::IsWritable(value)) continue;
      }
      if (!first) out += ',';
      first = false;
      append(out, value);
    }
  }
  out += ']';
}

void AppendKey(std::string& out, const char* name, int slot = -1) {
  out += ",\"";
  out += name;
  if (slot >= 0) out += static_cast<char>('0' + slot);
  out += "\":";
}

template <class T>
bool Within(const std::optional<std::vector<T>>& values, std::size_t limit) {
  return !values || values->size() <= limit;
}

}  // namespace

bool SaveDataWriter::IsWritable(const PlacedPoleData& pole) {
  auto finite = [](engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  return finite(pole.PolePosition()) && finite(pole.TargetPositions()[0]) &&
         finite(pole.TargetPositions()[1]) && std::isfinite(pole.EnergyLevel()) &&
         finite(pole.BuildingTargetPos());
}

std::optional<std::string> SaveDataWriter::Write(const SaveData& data) {
  constexpr auto kSlots = static_cast<std::size_t>(SaveData::kSlotCount);
  if (!Within(data._completedOrdersByMapCount, kSlots) || !Within(data._finishedTutsData, kSlots))
    return std::nullopt;
  std::size_t poles = 0;
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    if (!Within(data.PolesField(slot), SaveLimits::kMaxPolesPerSlot) ||
        !Within(data.StationsField(slot), SaveLimits::kMaxFlagsPerSlot) ||
        !Within(data.TreeField(slot), SaveLimits::kMaxFlagsPerSlot))
      return std::nullopt;
    if (data.PolesField(slot)) poles += data.PolesField(slot)->size();
  }

  auto appendInt = [](std::string& out, std::int32_t v) { AppendInt(out, v); };
  auto appendBool = [](std::string& out, bool v) { AppendBool(out, v); };
  std::string out;
  out.reserve(512 + poles * 320);
  out += "{\"_moneyCount\":";
  AppendInt(out, data._moneyCount);
  AppendKey(out, "_completedOrdersByMapCount");
  AppendArray(out, data._completedOrdersByMapCount, appendInt);
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    AppendKey(out, "_placedPolesData_", slot);
    AppendArray(out, data.PolesField(slot), AppendPole);
  }
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    AppendKey(out, "_stationsData_", slot);
    AppendArray(out, data.StationsField(slot), appendBool);
  }
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    AppendKey(out, "_treeData_", slot);
    AppendArray(out, data.TreeField(slot), appendBool);
  }
  AppendKey(out, "_finishedTutsData");
  AppendArray(out, data._finishedTutsData, appendInt);
  out += '}';
  return out;
}

}  // namespace game
