#include "game/persistence/save_float_reading.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace game {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common case without the C library: up to 19 significant digits and a power of ten a double holds
// exactly give the nearest double in one rounding. Rounding that double to a float again lands where the
// decimal itself would, unless the double is exactly half-way between two floats (then the decimal may
// lie on either side): none then, as for every other number, and strtof decides.
std::optional<float> FastNearestFloat(std::string_view number) {
  const char* p = number.data();
  const char* end = p + number.size();
  const bool negative = *p == '-';
  if (negative) ++p;
  std::uint64_t significand = 0;
  int digits = 0, exponent = 0;
  bool fraction = false;
  for (; p != end && (IsDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      fraction = true;
      continue;
    }
    if (fraction) --exponent;
    if (digits == 0 && *p == '0') continue;
    if (++digits > 19) return std::nullopt;
    significand = significand * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  if (p != end) {  // the exponent
    ++p;
    const bool down = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int value = 0;
    for (; p != end; ++p) {
      if (value > 1000) return std::nullopt;
      value = value * 10 + (*p - '0');
    }
    exponent += down ? -value : value;
  }
  if (significand == 0) return negative ? -0.0f : 0.0f;
  if (significand > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return std::nullopt;
  const double exact = static_cast<double>(significand);
  const double nearest =
      exponent >= 0 ? exact * kExactPowersOfTen[exponent] : exact / kExactPowersOfTen[-exponent];
  const float rounded = static_cast<float>(nearest);
  if (static_cast<double>(rounded) != nearest) {
    // The float on the other side of the double: the neighbour of a positive float is one bit pattern on.
    std::uint32_t bits;
    std::memcpy(&bits, &rounded, sizeof bits);
    bits = static_cast<double>(rounded) < nearest ? bits + 1 : bits - 1;
    float other;
    std::memcpy(&other, &bits, sizeof other);
    if (nearest == (static_cast<double>(rounded) + static_cast<double>(other)) * 0.5) return std::nullopt;
  }
  return negative ? -rounded : rounded;
}

}  // namespace

std::optional<float> NearestFloat(std::string_view number) {
  if (std::optional<float> fast = FastNearestFloat(number)) return fast;
  // The C library, on a terminated copy. The program never changes the C locale, so strtof reads the
  // same decimal point as the text has.
  char small[64];
  std::string large;
  const char* terminated = small;
  if (number.size() < sizeof small) {
    std::memcpy(small, number.data(), number.size());
    small[number.size()] = '\0';
  } else {
    large.assign(number);
    terminated = large.c_str();
  }
  const float value = std::strtof(terminated, nullptr);
  // Beyond float range is a number still; beyond double range the text is not one.
  if (std::isinf(value) && std::isinf(std::strtod(terminated, nullptr))) return std::nullopt;
  return value;
}

}  // namespace game
