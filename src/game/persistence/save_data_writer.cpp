#include "game/persistence/save_data_writer.h"

// fmt is used header-only, so that the web build (which has no libfmt) writes the same digits.
#define FMT_HEADER_ONLY
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace game {
namespace {

// A float's text never takes more than 16 characters ("-1.17549435e-38" and "-12345678.0" take 15
// and 11); an int takes 11 at most.
constexpr std::size_t kMaxNumberBytes = SaveDataWriter::kMaxFloatBytes;

}  // namespace

// The shortest decimal that reads back to the same float is fmt's (its Dragonbox routine, which its own
// formatting uses); the layout is std::to_chars's.
char* SaveDataWriter::WriteFloat(char* out, float value) {
  std::uint32_t bits;  // std::bit_cast is missing from the web build's library
  std::memcpy(&bits, &value, sizeof bits);
  if (bits >> 31) *out++ = '-';
  if ((bits & 0x7FFFFFFFu) == 0) {
    std::memcpy(out, "0.0", 3);
    return out + 3;
  }
  // fmt's Dragonbox gives the shortest digits as an integer and a power of ten: the value is
  // d1..dn x 10^k; trailing zeros are taken off, so that n counts only significant digits.
  const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
  std::uint32_t significand = decimal.significand;
  int k = decimal.exponent;
  while (significand % 10 == 0) {
    significand /= 10;
    ++k;
  }
  char digits[16];
  const int n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, significand).ptr - digits);
  const int exponent = n - 1 + k;  // of the scientific form d.ddd x 10^exponent
  const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (std::abs(exponent) >= 100 ? 3 : 2);
  // An integer in fixed form is written exactly (33559392.0, not the shortest digits' 33559390.0), as
  // std::to_chars writes it; it is short enough to be chosen only below 10^15.
  char integer[24];
  int integerLength = 0;
  if (k > 0 && exponent < 15)
    integerLength = static_cast<int>(
        std::to_chars(integer, integer + sizeof integer, static_cast<std::uint64_t>(std::fabs(value))).ptr -
        integer);
  const int fixedLength = k > 0    ? (exponent < 15 ? integerLength : n + k)
                          : k == 0 ? n
                                   : (n + k > 0 ? n + 1 : 2 - k);
  if (scientificLength < fixedLength) {
    *out++ = digits[0];
    if (n > 1) {
      *out++ = '.';
      std::memcpy(out, digits + 1, static_cast<std::size_t>(n - 1));
      out += n - 1;
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    *out++ = static_cast<char>('0' + magnitude / 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
  }
  if (k >= 0) {  // an integer, then ".0"
    const char* from = k > 0 ? integer : digits;
    const int length = k > 0 ? integerLength : n;
    std::memcpy(out, from, static_cast<std::size_t>(length));
    out += length;
    std::memcpy(out, ".0", 2);
    return out + 2;
  }
  if (n + k > 0) {  // ddd.ddd
    std::memcpy(out, digits, static_cast<std::size_t>(n + k));
    out += n + k;
    *out++ = '.';
    std::memcpy(out, digits + n + k, static_cast<std::size_t>(-k));
    return out - k;
  }
  // 0.000ddd
  *out++ = '0';
  *out++ = '.';
  std::memset(out, '0', static_cast<std::size_t>(-(n + k)));
  out += -(n + k);
  std::memcpy(out, digits, static_cast<std::size_t>(n));
  return out + n;
}

namespace {
// A pole's keys and punctuation take 235 bytes, then 13 floats, 4 ints and 3 bools ("false").
constexpr std::size_t kMaxPoleBytes = 240 + 17 * kMaxNumberBytes + 3 * 5;
// Well above the keys and brackets outside the pole records (about 600 bytes).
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
  void Float(float value) { at_ = SaveDataWriter::WriteFloat(at_, value); }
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
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    std::size_t slotPoles = SizeOf(data._placedPolesData[slot]);
    std::size_t stations = SizeOf(data._stationsData[slot]), trees = SizeOf(data._treeData[slot]);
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
    out.Array(data._placedPolesData[static_cast<std::size_t>(slot)], pole);
  }
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    out.Key("_stationsData_", slot);
    out.Array(data._stationsData[static_cast<std::size_t>(slot)], flag);
  }
  for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
    out.Key("_treeData_", slot);
    out.Array(data._treeData[static_cast<std::size_t>(slot)], flag);
  }
  out.Text(",\"_finishedTutsData\":");
  out.Array(data._finishedTutsData, count);
  out.Char('}');
  text.resize(static_cast<std::size_t>(out.at() - text.data()));
  return text;
}

}  // namespace game
