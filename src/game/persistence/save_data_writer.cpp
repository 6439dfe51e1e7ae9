#include "game/persistence/save_data_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace game {
namespace {

// Upper bounds of the text, so that the whole file is written into one buffer sized up front.
constexpr std::size_t kMaxNumberBytes = 16;  // a float takes 15 at most ("-1.17549435e-38"), an int 11
// A pole's keys and punctuation take 235 bytes, then 13 floats, 4 ints and 3 bools ("false").
constexpr std::size_t kMaxPoleBytes = 240 + 17 * kMaxNumberBytes + 3 * 5;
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
  // The shortest text that reads back (with strtof) to the same 32-bit float, always with a decimal
  // point or an exponent so that it reads as a float. The standard library's conversion is the faster
  // where there is one (libc++ 14, for the web build, has none).
  void Float(float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char* end = std::to_chars(at_, at_ + kMaxNumberBytes, value).ptr;
    if (std::find_if(at_, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
      *end++ = '.';
      *end++ = '0';
    }
    at_ = end;
#else
    at_ = nlohmann::detail::to_chars(at_, at_ + kMaxNumberBytes, value);
#endif
  }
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
