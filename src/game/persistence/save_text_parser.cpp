/*
 * Moves one cursor over the save file's bytes and answers false at the first thing it refuses,
 * without saying where or why. Start runs before the root value and Finish after it; in between,
 * the caller's reads recurse through the header's object and array templates, sharing the cursor,
 * the nesting depth and the string buffer. A refusal can leave all of these, and the output
 * variables, part-way, so the parse is given up after the first false.
 */
#include "game/persistence/save_text_parser.h"

#include <cstring>
#include <limits>

#include "engine/data/json_text.h"
#include "game/persistence/save_float_reading.h"

namespace game {
namespace {

using engine::json_text::Magnitude;

}  // namespace

// The set is made at the first unknown key, so an object of known keys alone allocates none. The
// key is copied, as its view may point into scratch_, which the next string overwrites. False for
// a repeated key.
bool SaveTextParser::UnknownKeys::Insert(std::string_view key) {
  if (!keys_) keys_.emplace();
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
  // Tested before counting, so exactly kMaxDepth containers can be open at once. The templates
  // lower depth_ again only when a container closes properly.
  if (depth_ >= SaveLimits::kMaxDepth) return false;
  ++depth_;
  return true;
}

bool SaveTextParser::Literal(std::string_view word) {
  SkipSpace();
  // The length test keeps memcmp inside the text. What follows the word is not looked at: in
  // "truex" the x is left for the next Separator or Finish to refuse.
  if (static_cast<std::size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0)
    return false;
  at_ += word.size();
  return true;
}

int SaveTextParser::Find(std::span<const std::string_view> keys, std::string_view key, std::size_t hint) {
  // The hint is one past the last known key, so it can equal keys.size(). ReadObject has already
  // compared that key's plain bytes; one spelt with escapes can still match here.
  if (hint < keys.size() && keys[hint] == key) return static_cast<int>(hint);
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return static_cast<int>(i);
  return -1;
}

bool SaveTextParser::ReadString(std::string_view& out) {
  if (!Consume('"')) return false;
  bool escaped = false;
  return engine::json_text::ReadString(at_, end_, scratch_, out, escaped);
}

bool SaveTextParser::ScanNumber(Number& number) {
  SkipSpace();
  const char* stop = engine::json_text::ScanNumber(at_, end_, number.integer);
  if (!stop) return false;
  number.text = std::string_view(at_, static_cast<std::size_t>(stop - at_));
  at_ = stop;
  return true;
}

bool SaveTextParser::ReadInt(std::int32_t& out) {
  Number number;
  if (!ScanNumber(number) || !number.integer) return false;
  const bool negative = number.text.front() == '-';
  std::uint64_t magnitude = 0;
  if (!Magnitude(number.text.substr(negative ? 1 : 0), magnitude)) return false;
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" refused.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return false;
  // Negated in 64 bits, because a magnitude of 2^31 does not fit in 32 signed bits.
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
      // A magnitude of exactly 2^63 has no positive int64 to negate, so the minimum is used
      // directly. Anything lower, such as -9223372036854775809, goes on to NearestFloat.
      if (magnitude <= std::uint64_t{1} << 63) {
        out = magnitude == std::uint64_t{1} << 63
                  ? static_cast<float>(std::numeric_limits<std::int64_t>::min())
                  : static_cast<float>(-static_cast<std::int64_t>(magnitude));
        return true;
      }
    }
  }
  std::optional<float> value = NearestFloat(number.text);
  if (!value) return false;
  out = *value;
  return true;
}

bool SaveTextParser::ReadBool(bool& out) {
  SkipSpace();
  if (at_ != end_ && *at_ == 't') {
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
      // With no known keys the callback is never reached: each key goes to UnknownKeys and each
      // value comes back to SkipValue, the recursion being bounded by Enter.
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
