#include "game/persistence/save_data_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "game/persistence/float_text.h"

namespace game {
namespace {

// Upper bounds of the text, so that the whole file is written into one buffer sized up front.
constexpr std::size_t kMaxNumberBytes = kMaxFloatTextBytes;  // an int takes 11 at most
// A pole's keys and punctuation take 235 bytes, then 13 floats, 4 ints and 3 bools ("false").
constexpr std::size_t kMaxPoleBytes = 240 + 17 * kMaxNumberBytes + 3 * 5;
// Well above the keys and brackets outside the pole records (about 600 bytes), which also leaves the
// last float's conversion the room it may write past its text.
constexpr std::size_t kMaxFixedBytes = 1024;

// Writes into a buffer known to be large enough.
class Cursor {
 public:
  explicit Cursor(char* at) : at_(at) {}
  char* at() const { return at_; }

  template <std::size_t N>
  void Text(const char (&text)[N]) {
    std::memcpy(at_, text, N - 1);
    at_ += N - 1;
  }
  void Char(char c) { *at_++ = c; }
  void Int(std::int32_t value) { at_ = std::to_chars(at_, at_ + kMaxNumberBytes, value).ptr; }
  void Bool(bool value) {
    if (value) {
      Text("true");
    } else {
      Text("false");
    }
  }
  void Float(float value) { at_ = WriteFloatText(at_, value); }
  void Vec3(engine::Vec3 v) {
    Text("{\"x\":");
    Float(v.x);
    Text(",\"y\":");
    Float(v.y);
    Text(",\"z\":");
    Float(v.z);
    Char('}');
  }
  void Pole(const PlacedPoleData& pole) {
    Text("{\"_poleType\":");
    Int(static_cast<std::int32_t>(pole.PoleType()));
    Text(",\"_polePosition\":");
    Vec3(pole.PolePosition());
    Text(",\"_targetPositions\":[");
    Vec3(pole.TargetPositions()[0]);
    Char(',');
    Vec3(pole.TargetPositions()[1]);
    Text("],\"_energyLevel\":");
    Float(pole.EnergyLevel());
    Text(",\"_childCount\":");
    Int(pole.ChildCount());
    Text(",\"_isInBuilding\":");
    Bool(pole.IsInBuilding());
    Text(",\"_id\":");
    Int(pole.ID());
    Text(",\"_parentID\":");
    Int(pole.ParentID());
    Text(",\"_buildingTargetPos\":");
    Vec3(pole.BuildingTargetPos());
    Text(",\"_isPlaced\":");
    Bool(pole.IsPlaced());
    Text(",\"_canPlace\":");
    Bool(pole.CanPlacePoles());
    Char('}');
  }
  // A field without an array is written as an empty array.
  template <class T, class Element>
  void Array(const std::optional<std::vector<T>>& values, Element element) {
    Char('[');
    bool first = true;
    if (values) {
      for (const auto& value : *values) {
        if constexpr (std::is_same_v<T, PlacedPoleData>) {
          if (!SaveDataWriter::IsWritable(value)) continue;
        }
        if (!first) Char(',');
        first = false;
        element(*this, value);
      }
    }
    Char(']');
  }
  // ,"<name><slot>":
  template <std::size_t N>
  void Key(const char (&name)[N], int slot) {
    Text(",\"");
    Text(name);
    Char(static_cast<char>('0' + slot));
    Text("\":");
  }

 private:
  char* at_;
};

template <class T>
std::size_t SizeOf(const std::optional<std::vector<T>>& values) {
  return values ? values->size() : 0;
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
  std::size_t counts = SizeOf(data._completedOrdersByMapCount) + SizeOf(data._finishedTutsData);
  if (SizeOf(data._completedOrdersByMapCount) > kSlots || SizeOf(data._finishedTutsData) > kSlots)
    return std::nullopt;
  std::size_t poles = 0, flags = 0;
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    std::size_t slotPoles = SizeOf(data.PolesField(slot));
    std::size_t stations = SizeOf(data.StationsField(slot)), trees = SizeOf(data.TreeField(slot));
    if (slotPoles > SaveLimits::kMaxPolesPerSlot || stations > SaveLimits::kMaxFlagsPerSlot ||
        trees > SaveLimits::kMaxFlagsPerSlot)
      return std::nullopt;
    poles += slotPoles;
    flags += stations + trees;
  }

  auto count = [](Cursor& out, std::int32_t v) { out.Int(v); };
  auto flag = [](Cursor& out, bool v) { out.Bool(v); };
  auto pole = [](Cursor& out, const PlacedPoleData& p) { out.Pole(p); };
  std::string text(kMaxFixedBytes + poles * kMaxPoleBytes + flags * 6 + counts * kMaxNumberBytes, '\0');
  Cursor out(text.data());
  out.Text("{\"_moneyCount\":");
  out.Int(data._moneyCount);
  out.Text(",\"_completedOrdersByMapCount\":");
  out.Array(data._completedOrdersByMapCount, count);
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    out.Key("_placedPolesData_", slot);
    out.Array(data.PolesField(slot), pole);
  }
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    out.Key("_stationsData_", slot);
    out.Array(data.StationsField(slot), flag);
  }
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    out.Key("_treeData_", slot);
    out.Array(data.TreeField(slot), flag);
  }
  out.Text(",\"_finishedTutsData\":");
  out.Array(data._finishedTutsData, count);
  out.Char('}');
  text.resize(static_cast<std::size_t>(out.at() - text.data()));
  return text;
}

}  // namespace game
