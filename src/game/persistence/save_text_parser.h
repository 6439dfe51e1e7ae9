#pragma once
// The strict JSON reader under the save file's reader: a cursor over the file's bytes that reads the
// values its caller asks for straight into the caller's variables, building no document. Its numbers
// and strings are read by the lexical layer the scene data parser uses too (engine/data/json_text.h). On the way it
// checks everything that makes a text damaged: the syntax, UTF-8 in strings, repeated keys, the nesting
// and entry limits of a save file and numbers beyond double range, in skipped values as well.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "game/persistence/save_limits.h"

namespace game {

class SaveTextParser {
 public:
  /// Reads `text`, which must outlive the parser.
  explicit SaveTextParser(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  /// Before the root value. False when the text is beyond SaveLimits::kMaxFileBytes, holds a NUL byte
  /// (a lost write can leave a file ending in zeros) or starts with a broken byte order mark; a whole
  /// UTF-8 byte order mark is skipped.
  bool Start();
  /// After the root value: true when only white space is left.
  bool Finish();

  /// Reads an object. For each member whose key (after unescaping) is one of `keys`, `onKnown(index)`
  /// reads the value and says whether it was valid; other members are checked and skipped. `found`
  /// gets bit `index` of each known key met (at most 32 keys). False when the text is damaged here:
  /// not an object, a repeated key, more than SaveLimits::kMaxEntries members, nesting deeper than
  /// SaveLimits::kMaxDepth, or a value `onKnown` refused.
  template <class OnKnown>
  bool ReadObject(std::span<const std::string_view> keys, std::uint32_t& found, OnKnown onKnown);
  /// Reads an array, `onElement()` reading each element. False when not an array, more than `limit`
  /// (or kMaxEntries) elements, nesting too deep, or an element refused.
  template <class OnElement>
  bool ReadArray(std::size_t limit, OnElement onElement);

  /// A JSON integer within 32 bits (a number with a point or an exponent is refused).
  bool ReadInt(std::int32_t& out);
  /// Any JSON number, as its nearest 32-bit float (infinite beyond float range); false beyond double
  /// range. Integers that fit 64 bits are converted as integers, so "-0" reads as 0.0.
  bool ReadFloat(float& out);
  /// `true` or `false`.
  bool ReadBool(bool& out);
  /// Any one JSON value, checked as thoroughly as the values that are read.
  bool SkipValue();

 private:
  // A well-formed number's text; `integer` when it has neither a point nor an exponent.
  struct Number {
    std::string_view text;
    bool integer = false;
  };
  // Keys met in one object that the caller does not know, to find repeated ones; made on first use.
  class UnknownKeys {
   public:
    bool Insert(std::string_view key);

   private:
    std::optional<std::unordered_set<std::string>> keys_;
  };

  void SkipSpace() {
    while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }
  // After white space: consumes `c`, or refuses.
  bool Consume(char c) {
    SkipSpace();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }
  // After a container's element: true with `more` set on ',', true with it cleared on `close`.
  bool Separator(char close, bool& more) {
    SkipSpace();
    if (at_ == end_) return false;
    char c = *at_++;
    more = c == ',';
    return more || c == close;
  }
  // After white space: consumes `"word"` when the text holds exactly that (`word` has no quote or
  // backslash, so the string's value is then `word`), or nothing.
  bool ConsumeQuoted(std::string_view word) {
    SkipSpace();
    const std::size_t length = word.size() + 2;
    if (static_cast<std::size_t>(end_ - at_) < length || at_[0] != '"' || at_[length - 1] != '"' ||
        word.compare(0, word.size(), at_ + 1, word.size()) != 0)
      return false;
    at_ += length;
    return true;
  }
  bool Enter(char open);
  bool Literal(std::string_view word);
  // A string's value; when it holds escapes it is decoded into (and points into) scratch_, valid until
  // the next string is read.
  bool ReadString(std::string_view& out);
  bool ScanNumber(Number& number);
  static int Find(std::span<const std::string_view> keys, std::string_view key, std::size_t hint);

  const char* at_;
  const char* end_;
  int depth_ = 0;
  std::string scratch_;
};

template <class OnKnown>
bool SaveTextParser::ReadObject(std::span<const std::string_view> keys, std::uint32_t& found,
                                OnKnown onKnown) {
  found = 0;
  if (!Enter('{')) return false;
  SkipSpace();
  if (at_ != end_ && *at_ == '}') {
    ++at_;
    --depth_;
    return true;
  }
  UnknownKeys unknown;
  std::size_t hint = 0;  // a file we wrote has its keys in table order
  for (std::size_t entries = 1;; ++entries) {
    if (entries > SaveLimits::kMaxEntries) return false;
    // The key a file we wrote has next is matched in its bytes; any other is read and looked up.
    int index = hint < keys.size() && ConsumeQuoted(keys[hint]) ? static_cast<int>(hint) : -1;
    std::string_view key;
    if (index < 0) {
      if (!ReadString(key)) return false;
      index = Find(keys, key, hint);
    }
    if (!Consume(':')) return false;
    if (index >= 0) {
      const std::uint32_t bit = 1u << index;
      if (found & bit) return false;
      found |= bit;
      hint = static_cast<std::size_t>(index) + 1;
      if (!onKnown(index)) return false;
    } else if (!unknown.Insert(key) || !SkipValue()) {
      return false;
    }
    bool more = false;
    if (!Separator('}', more)) return false;
    if (!more) break;
  }
  --depth_;
  return true;
}

template <class OnElement>
bool SaveTextParser::ReadArray(std::size_t limit, OnElement onElement) {
  if (!Enter('[')) return false;
  SkipSpace();
  if (at_ != end_ && *at_ == ']') {
    ++at_;
    --depth_;
    return true;
  }
  for (std::size_t count = 1;; ++count) {
    if (count > limit || count > SaveLimits::kMaxEntries || !onElement()) return false;
    bool more = false;
    if (!Separator(']', more)) return false;
    if (!more) break;
  }
  --depth_;
  return true;
}

}  // namespace game
