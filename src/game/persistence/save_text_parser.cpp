/*
 * A one-pass cursor over JSON text, in which each reader skips leading white space where the
 * grammar allows it, checks the syntax and moves at_ forward. A caller runs Start, reads one root
 * value, then calls Finish, which refuses trailing text. A false result can leave at_, depth_ and
 * scratch_ midway through a value, so the parse is over and cannot be resumed. ReadInt and
 * ReadFloat share ScanNumber, which finds where a number ends before anything is converted.
 */
#include "game/persistence/save_text_parser.h"

#include <cstring>
#include <limits>

#include "engine/data/utf8_text.h"
#include "game/persistence/save_float_reading.h"

namespace game {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An integer's text as a 64-bit magnitude; false when it does not fit.
bool Magnitude(std::string_view digits, std::uint64_t& out) {
  out = 0;
  for (char c : digits) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, because unsigned arithmetic would wrap unnoticed. With out at
    // 1844674407370955161, a next digit of 5 passes and gives exactly the 64-bit maximum, while 6
    // is refused.
    if (out > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
    out = out * 10 + digit;
  }
  return true;
}

}  // namespace

bool SaveTextParser::UnknownKeys::Insert(std::string_view key) {
  if (!keys_) keys_.emplace();
  // The set keeps its own copy of the key: the view may point into scratch_, which strings inside
  // the skipped value overwrite.
  return keys_->emplace(key).second;
}

bool SaveTextParser::Start() {
  const auto size = static_cast<std::size_t>(end_ - at_);
  // An empty text is no JSON value (and its data may be null, which memchr must not see).
  if (size == 0 || size > SaveLimits::kMaxFileBytes || std::memchr(at_, '\0', size)) return false;
  if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF) {
    if (size < 3 || static_cast<unsigned char>(at_[1]) != 0xBB || static_cast<unsigned char>(at_[2]) != 0xBF)
      return false;
    at_ += 3;
  }
  return true;
}

bool SaveTextParser::Finish() {
  SkipSpace();
  return at_ == end_;
}

bool SaveTextParser::Enter(char open) {
  if (!Consume(open)) return false;
  // With kMaxDepth at 8 the eighth nested container is entered and the ninth refused. ReadObject
  // and ReadArray lower depth_ again only when they succeed.
  if (depth_ >= SaveLimits::kMaxDepth) return false;
  ++depth_;
  return true;
}

bool SaveTextParser::Literal(std::string_view word) {
  SkipSpace();
  // The length is compared first so that memcmp stays inside the text. What follows the word is
  // not looked at: in "truex" the x is left for the following Separator or Finish to refuse.
  if (static_cast<std::size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0)
    return false;
  at_ += word.size();
  return true;
}

int SaveTextParser::Find(std::span<const std::string_view> keys, std::string_view key, std::size_t hint) {
  // The hint is one past the last known key, so it can equal keys.size(). The full search after it
  // starts from the beginning, which also finds a key met earlier and lets ReadObject refuse the
  // repeat.
  if (hint < keys.size() && keys[hint] == key) return static_cast<int>(hint);
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return static_cast<int>(i);
  return -1;
}

bool SaveTextParser::ReadString(std::string_view& out) {
  if (!Consume('"')) return false;
  const char* start = at_;
  // Plain ASCII needs no decoding: the value is the text itself.
  while (at_ != end_) {
    const auto c = static_cast<unsigned char>(*at_);
    if (c == '"') {
      out = std::string_view(start, static_cast<std::size_t>(at_ - start));
      ++at_;
      return true;
    }
    if (c == '\\' || c < 0x20 || c >= 0x80) break;
    ++at_;
  }
  // The plain part scanned so far is kept and decoding goes on from the same byte. A control
  // character or the end of the text also arrives here and is refused below.
  scratch_.assign(start, at_);
  while (at_ != end_) {
    const auto c = static_cast<unsigned char>(*at_);
    if (c == '"') {
      ++at_;
      out = scratch_;
      return true;
    }
    if (c < 0x20) return false;
    if (c == '\\') {
      if (!ReadEscape()) return false;
    } else if (c < 0x80) {
      scratch_ += static_cast<char>(c);
      ++at_;
    } else {
      const std::size_t length = engine::Utf8SequenceLength(reinterpret_cast<const unsigned char*>(at_),
                                                            reinterpret_cast<const unsigned char*>(end_));
      if (length == 0) return false;
      scratch_.append(at_, length);
      at_ += length;
    }
  }
  return false;
}

bool SaveTextParser::ReadEscape() {
  ++at_;  // the backslash
  if (at_ == end_) return false;
  const char kind = *at_++;
  switch (kind) {
    case '"':
    case '\\':
    case '/':
      scratch_ += kind;
      return true;
    case 'b':
      scratch_ += '\b';
      return true;
    case 'f':
      scratch_ += '\f';
      return true;
    case 'n':
      scratch_ += '\n';
      return true;
    case 'r':
      scratch_ += '\r';
      return true;
    case 't':
      scratch_ += '\t';
      return true;
    case 'u':
      break;
    default:
      return false;
  }
  // Checking for four characters up front lets the loop advance at_ without testing the end each
  // time.
  auto hex4 = [this](std::uint32_t& value) {
    if (end_ - at_ < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = engine::HexDigitValue(*at_++);
      if (digit < 0) return false;
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  };
  std::uint32_t codePoint = 0;
  // A low surrogate cannot come first, so it is refused before the pair is handled.
  if (!hex4(codePoint) || (codePoint >= 0xDC00 && codePoint <= 0xDFFF)) return false;
  if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
    // A high surrogate must be followed by the escape of a low one.
    std::uint32_t low = 0;
    if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
    at_ += 2;
    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
  }
  engine::AppendUtf8(scratch_, codePoint);
  return true;
}

bool SaveTextParser::ScanNumber(Number& number) {
  SkipSpace();
  // Scanning moves p, so at_ changes only once the whole number is well formed.
  const char* p = at_;
  if (p != end_ && *p == '-') ++p;
  if (p == end_) return false;
  // A leading zero ends the integer part: "012" scans as "0", and the 1 left behind is refused by
  // whatever reads next.
  if (*p == '0') {
    ++p;
  } else if (*p >= '1' && *p <= '9') {
    while (p != end_ && IsDigit(*p)) ++p;
  } else {
    return false;
  }
  number.integer = true;
  if (p != end_ && *p == '.') {
    ++p;
    if (p == end_ || !IsDigit(*p)) return false;
    while (p != end_ && IsDigit(*p)) ++p;
    number.integer = false;
  }
  if (p != end_ && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != end_ && (*p == '+' || *p == '-')) ++p;
    if (p == end_ || !IsDigit(*p)) return false;
    while (p != end_ && IsDigit(*p)) ++p;
    number.integer = false;
  }
  number.text = std::string_view(at_, static_cast<std::size_t>(p - at_));
  at_ = p;
  return true;
}

bool SaveTextParser::ReadInt(std::int32_t& out) {
  Number number;
  if (!ScanNumber(number) || !number.integer) return false;
  const bool negative = number.text.front() == '-';
  std::uint64_t magnitude = 0;
  if (!Magnitude(number.text.substr(negative ? 1 : 0), magnitude)) return false;
  // The negative side reaches one further: 2147483648 is accepted only with a minus sign.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return false;
  // Negated in 64 bits, since a magnitude of 2147483648 does not fit a positive 32-bit integer.
  out = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                 : static_cast<std::int32_t>(magnitude);
  return true;
}

bool SaveTextParser::ReadFloat(float& out) {
  Number number;
  if (!ScanNumber(number)) return false;
  if (number.integer) {
    // An integer that fits 64 bits is a number without a sign on zero: "-0" is 0.0.
    const bool negative = number.text.front() == '-';
    std::uint64_t magnitude = 0;
    if (Magnitude(number.text.substr(negative ? 1 : 0), magnitude)) {
      if (!negative) {
        out = static_cast<float>(magnitude);
        return true;
      }
      if (magnitude <= std::uint64_t{1} << 63) {
        // 2^63 has no positive signed 64-bit form, so the minimum is used directly instead of
        // negating it.
        out = magnitude == std::uint64_t{1} << 63
                  ? static_cast<float>(std::numeric_limits<std::int64_t>::min())
                  : static_cast<float>(-static_cast<std::int64_t>(magnitude));
        return true;
      }
    }
  }
  // Fractions, exponents and integers too large for the branches above, such as
  // 18446744073709551616, are converted from their text.
  std::optional<float> value = NearestFloat(number.text);
  if (!value) return false;
  out = *value;
  return true;
}

bool SaveTextParser::ReadBool(bool& out) {
  SkipSpace();
  if (at_ != end_ && *at_ == 't') {
    // Set before the word is checked, so out means something only when the result is true.
    out = true;
    return Literal("true");
  }
  out = false;
  return Literal("false");
}

bool SaveTextParser::SkipValue() {
  SkipSpace();
  if (at_ == end_) return false;
  switch (*at_) {
    case '{': {
      std::uint32_t found = 0;
      // With no known keys each member goes through the repeat check and back into SkipValue, and
      // the callback never runs. Enter's depth limit bounds this recursion.
      return ReadObject({}, found, [](int) { return false; });
    }
    case '[':
      return ReadArray(SaveLimits::kMaxEntries, [this] { return SkipValue(); });
    case '"': {
      std::string_view text;
      return ReadString(text);
    }
    case 't':
      return Literal("true");
    case 'f':
      return Literal("false");
    case 'n':
      return Literal("null");
    default: {
      float unused = 0.0f;
      return ReadFloat(unused);  // the same checks as a number that is read
    }
  }
}

}  // namespace game
