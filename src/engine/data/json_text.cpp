/*
 * Scans JSON numbers and strings through a caller's pointer and turns number text into integers,
 * doubles or floats, reporting a fault by return value. ScanNumber settles the grammar first; the
 * converters then take the slice it found and do not check the grammar again. ReadString moves the
 * caller's pointer itself, passing it on to the escape helpers, and on failure leaves it where
 * reading stopped.
 */
#include "engine/data/json_text.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <limits>

#include "engine/data/utf8_text.h"

namespace engine::json_text {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The four hex digits at `p` as a code unit; -1 when they are not four hex digits.
int Hex4(const char*& p, const char* end) {
  if (end - p < 4) return -1;
  int code = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = HexDigitValue(p[i]);
    if (digit < 0) return -1;
    code = code * 16 + digit;
  }
  // The pointer moves only once all four digits are good, so a failed call leaves it in place.
  p += 4;
  return code;
}

// One escape from just after its backslash, appended to `out`.
bool Escape(const char*& p, const char* end, std::string& out) {
  if (p == end) return false;
  const char c = *p++;
  switch (c) {
    case '"':
    case '\\':
    case '/':
      out += c;
      return true;
    case 'b':
      out += '\b';
      return true;
    case 'f':
      out += '\f';
      return true;
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 't':
      out += '\t';
      return true;
    case 'u':
      break;
    default:
      return false;
  }
  const int code = Hex4(p, end);
  // A high surrogate must be followed by the escape of a low one; a lone low one is refused.
  if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
  if (code >= 0xD800 && code <= 0xDBFF) {
    if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return false;
    p += 2;
    const int low = Hex4(p, end);
    // Hex4's -1 is below 0xDC00, so malformed digits are refused by this same range test.
    if (low < 0xDC00 || low > 0xDFFF) return false;
    AppendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(code) - 0xD800) << 10) +
                        (static_cast<std::uint32_t>(low) - 0xDC00));
    return true;
  }
  AppendUtf8(out, static_cast<std::uint32_t>(code));
  return true;
}

}  // namespace

const char* ScanNumber(const char* p, const char* end, bool& integral) {
  if (p != end && *p == '-') ++p;
  if (p == end) return nullptr;
  // A leading zero ends the whole part: for "012" the scan stops after the 0, and the caller finds
  // "12" still unread.
  if (*p == '0') {
    ++p;
  } else if (*p >= '1' && *p <= '9') {
    while (p != end && IsDigit(*p)) ++p;
  } else {
    return nullptr;
  }
  integral = true;
  if (p != end && *p == '.') {
    ++p;
    if (p == end || !IsDigit(*p)) return nullptr;
    while (p != end && IsDigit(*p)) ++p;
    integral = false;
  }
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    if (p == end || !IsDigit(*p)) return nullptr;
    while (p != end && IsDigit(*p)) ++p;
    integral = false;
  }
  return p;
}

bool Magnitude(std::string_view digits, std::uint64_t& out) {
  out = 0;
  for (char c : digits) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so nothing wraps. With 1844674407370955161 read so far, a next
    // digit of 5 just reaches the 64-bit maximum, while a 6 lowers the bound to
    // 1844674407370955160 and is refused.
    if (out > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
    out = out * 10 + digit;
  }
  return true;
}

bool ToDouble(std::string_view number, double& out) {
  const auto result = fast_float::from_chars(number.data(), number.data() + number.size(), out);
  return result.ec == std::errc() && std::isfinite(out);
}

bool ToFloat(std::string_view number, float& out) {
  const auto result = fast_float::from_chars(number.data(), number.data() + number.size(), out);
  if (result.ec != std::errc()) return false;
  // Beyond float range is a number still; beyond double range the text is not one.
  double wide = 0.0;
  return !std::isinf(out) || ToDouble(number, wide);
}

bool ReadString(const char*& p, const char* end, std::string& scratch, std::string_view& out, bool& escaped) {
  const char* start = p;
  escaped = false;
  for (;;) {
    if (p == end) return false;
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"') break;
    if (c < 0x20) return false;
    if (c == '\\') {
      // Only the first escape copies the plain text before it, which also drops what an earlier
      // string left in the buffer. For a\nb the buffer gets "a", then the newline, then "b" from
      // the append below.
      if (!escaped) scratch.assign(start, p);
      escaped = true;
      ++p;
      if (!Escape(p, end, scratch)) return false;
      continue;
    }
    const char* before = p;
    if (c < 0x80) {
      ++p;
    } else {
      // A multi-byte character is checked and stepped over whole; length 0 means malformed UTF-8.
      const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                                    reinterpret_cast<const unsigned char*>(end));
      if (length == 0) return false;
      p += length;
    }
    if (escaped) scratch.append(before, p);
  }
  // The view lasts only as long as the text, or until the scratch buffer is next changed.
  out = escaped ? std::string_view(scratch) : std::string_view(start, static_cast<std::size_t>(p - start));
  ++p;
  return true;
}

}  // namespace engine::json_text
