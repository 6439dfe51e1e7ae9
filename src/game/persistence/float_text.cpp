#include "game/persistence/float_text.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

static_assert(std::endian::native == std::endian::little, "digits are assembled in little-endian words");

namespace game {
namespace {

constexpr std::uint64_t kPowersOfTen[] = {1ull,         10ull,         100ull,         1000ull,
                                          10000ull,     100000ull,     1000000ull,     10000000ull,
                                          100000000ull, 1000000000ull, 10000000000ull, 100000000000ull};

// The shortest decimal digits and exponent of a positive finite float (value = digits x 10^exponent).
struct Decimal {
  std::uint32_t digits;
  int exponent;
};

// The float is m x 2^e. Its rounding interval, in units of 2^(e-2), runs from 4m-2 to 4m+2 (from
// 4m-1 below a power of two, where the float below is closer); strtof rounds ties to even, so the
// bounds belong to the interval when m is even. The interval and the value are scaled by 10^q, with q
// chosen so that the scaled interval is just over 1 unit wide (10 times that below a power of two) and
// therefore holds an integer; most values then need no trimming at all. The products are
// floored exactly: the exponent range taken here keeps every product within 64 bits. Trailing digits
// are then removed while the interval still holds a number with one digit less, and the last kept
// digit is rounded to the nearest (ties to even), moving inside the interval when the value's own
// rounding would leave it. False when the value is outside the range converted here.
bool ShortestDecimal(std::uint32_t bits, Decimal& out) {
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  const int biasedExponent = static_cast<int>((bits >> 23) & 0xFFu);
  const int e = biasedExponent - 150;
  if (biasedExponent == 0 || e < -32 || e > 0) return false;

  const std::uint64_t m = fraction | (1u << 23);
  const bool acceptBounds = m % 2 == 0;
  const unsigned shift = static_cast<unsigned>(2 - e);  // 2..34
  // q = ceil(-e x log10(2)), so 2^-e < 10^q < 10 x 2^-e (for e < 0): the interval's width 2^e
  // becomes 10^q x 2^e units.
  const unsigned k = static_cast<unsigned>(-e);
  const int q = (k == 0 ? 0 : static_cast<int>((k * 78913u) >> 18) + 1) + (fraction == 0 ? 1 : 0);
  const std::uint64_t scale = kPowersOfTen[q];
  const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;

  const std::uint64_t scaledValue = 4 * m * scale;
  const std::uint64_t scaledUpper = (4 * m + 2) * scale;
  const std::uint64_t scaledLower = (4 * m - (fraction != 0 ? 2 : 1)) * scale;
  std::uint64_t vr = scaledValue >> shift;
  std::uint64_t vp = scaledUpper >> shift;
  std::uint64_t vm = scaledLower >> shift;
  // The first digit below the scaled value's units counts as already removed, so that the rounding of
  // the last kept digit sees it; vrIsExact tells whether everything below that digit is zero.
  const std::uint64_t tenthsAndBelow = (scaledValue & mask) * 10;
  std::uint64_t lastRemovedDigit = tenthsAndBelow >> shift;
  bool vrIsExact = (tenthsAndBelow & mask) == 0;
  bool vmIsExact = acceptBounds && (scaledLower & mask) == 0;
  if (!acceptBounds && (scaledUpper & mask) == 0) --vp;

  int removed = 0;
  auto removeDigit = [&] {
    vrIsExact &= lastRemovedDigit == 0;
    lastRemovedDigit = vr % 10;
    vr /= 10;
    vp /= 10;
    vm /= 10;
    ++removed;
  };
  // Short texts (2.31, 0.9) lose most of their digits: two at a time first, while the lower bound's
  // exactness does not need following digit by digit.
  if (!vmIsExact) {
    while (vp / 100 > vm / 100) {
      removeDigit();
      removeDigit();
    }
  }
  while (vp / 10 > vm / 10) {
    vmIsExact &= vm % 10 == 0;
    removeDigit();
  }
  if (vmIsExact) {
    while (vm % 10 == 0) removeDigit();
  }
  if (vrIsExact && lastRemovedDigit == 5 && vr % 2 == 0) lastRemovedDigit = 4;
  const bool lowerBoundExcluded = vr == vm && !vmIsExact;
  std::uint64_t digits = vr + ((lowerBoundExcluded || lastRemovedDigit >= 5) ? 1 : 0);
  out.digits = static_cast<std::uint32_t>(digits);
  out.exponent = removed - q;
  return true;
}

// The number of decimal digits of v > 0, without a loop (its exit would be mispredicted for most
// values): the bit length times log10(2) is the count or one less.
int DigitCount(std::uint32_t v) {
  const int bitLength = 32 - __builtin_clz(v | 1);
  const int guess = (bitLength * 1233) >> 12;
  return guess + (v >= kPowersOfTen[guess] ? 1 : 0);
}

// The eight digits of v < 10^8 with leading zeros, as characters in a 64-bit word, the first digit in
// the lowest byte: the number is split into lanes of four, two and one digits, each split done for
// every lane at once with a multiplication that stands for a division.
std::uint64_t EightDigits(std::uint32_t v) {
  const std::uint64_t fours = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
  const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007Full;  // lane / 100
  const std::uint64_t twos = hundreds | ((fours - 100 * hundreds) << 16);
  const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000Full;  // lane / 10
  const std::uint64_t ones = tens | ((twos - 10 * tens) << 8);
  return ones + 0x3030303030303030ull;
}

void Store8(char* at, std::uint64_t word) { std::memcpy(at, &word, 8); }

// The layout is chosen by length as std::to_chars chooses it. The digits stay in registers and every
// piece goes out in one 8-byte store (whatever a store carries past its piece is written over by the
// next piece or lies past the end): no loop and no call depends on the number of digits, and nothing
// written is read back.
char* WriteDecimal(char* out, Decimal d, bool negative) {
  const int n = DigitCount(d.digits);
  // The significant digits: the first eight in `head` (lowest byte first), a ninth in `ninth`.
  const std::uint64_t lowEight = EightDigits(d.digits % 100000000);
  std::uint64_t head, ninth = 0;
  if (n == 9) {
    head = (lowEight << 8) | static_cast<std::uint64_t>('0' + d.digits / 100000000);
    ninth = lowEight >> 56;
  } else {
    head = lowEight >> (8 * (8 - n));
  }
  // The digits from the i-th on (i < n), in the same form.
  auto digitsFrom = [&](int i) { return i == 0 ? head : (head >> (8 * i)) | (ninth << (8 * (8 - i))); };

  const int e = d.exponent;
  const int scientificExponent = e + n - 1;
  const int absExponent = scientificExponent < 0 ? -scientificExponent : scientificExponent;
  const int scientificLength = n + (n > 1 ? 1 : 0) + 4;  // the range converted here has |exponent| < 100
  const int fixedLength = e >= 0 ? n + e : (-e < n ? n + 1 : 2 - e);

  char* at = out;
  if (negative) *at++ = '-';
  if (fixedLength <= scientificLength) {
    if (e >= 0) {  // ddd000.0: e is at most 5, n + e at most 8
      // e zeros, then ".0"
      constexpr std::uint64_t kZeros = 0x3030303030303030ull, kPointZero = 0x302Eull;
      Store8(at, head);
      Store8(at + n, (kZeros & ((std::uint64_t{1} << (8 * e)) - 1)) | (kPointZero << (8 * e)));
      return at + n + e + 2;
    }
    if (-e < n) {  // ddd.ddd
      const int integerDigits = n + e;
      Store8(at, head);
      at[integerDigits] = '.';
      Store8(at + integerDigits + 1, digitsFrom(integerDigits));
      return at + n + 1;
    }
    // 0.000ddd: at most three zeros after the point
    Store8(at, 0x3030303030302E30ull);  // "0.000000"
    char* digits = at + 2 - e - n;
    Store8(digits, head);
    digits[8] = static_cast<char>(ninth);
    return at + 2 - e;
  }
  // d.ddde+XX
  at[0] = static_cast<char>(head);
  at[1] = '.';
  Store8(at + 2, digitsFrom(1));
  char* end = at + (n > 1 ? n + 1 : 1);
  end[0] = 'e';
  end[1] = scientificExponent < 0 ? '-' : '+';
  end[2] = static_cast<char>('0' + absExponent / 10);
  end[3] = static_cast<char>('0' + absExponent % 10);
  return end + 4;
}

// Values outside the range above: the standard library's conversion where there is one (libc++ 14, for
// the web build, has none), with ".0" added when the text would read as an integer.
char* WriteByLibrary(char* out, float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  char* end = std::to_chars(out, out + kMaxFloatTextBytes, value).ptr;
#else
  char* end = nlohmann::detail::to_chars(out, out + kMaxFloatTextBytes, value);
#endif
  bool hasPointOrExponent = false;
  for (char* c = out; c != end; ++c) hasPointOrExponent |= *c == '.' || *c == 'e';
  if (!hasPointOrExponent) {
    *end++ = '.';
    *end++ = '0';
  }
  return end;
}

}  // namespace

char* WriteFloatText(char* out, float value) {
  std::uint32_t bits;  // std::bit_cast is missing from the web build's library
  std::memcpy(&bits, &value, sizeof bits);
  if ((bits & 0x7FFFFFFFu) == 0) {  // 0.0 and -0.0
    if (bits != 0) *out++ = '-';
    std::memcpy(out, "0.0", 3);
    return out + 3;
  }
  Decimal decimal;
  if (!ShortestDecimal(bits & 0x7FFFFFFFu, decimal)) return WriteByLibrary(out, value);
  return WriteDecimal(out, decimal, (bits >> 31) != 0);
}

}  // namespace game
