// The scene data parser: strict JSON, read in one pass without recursion, accepting and rejecting
// exactly what the JSON library does, and beyond it refusing repeated keys and what breaks the limits of
// DataLimits. A syntax error goes to the library for the message; see ParseDataDocument.
#include <cstdint>
#include <string>

#include "engine/data/data_builder.h"
#include "engine/data/data_limits.h"
#include "engine/data/json_text.h"

namespace engine {

namespace {

class Parser {
 public:
  Parser(std::string_view text, DataBuilder& builder, DataParseFault& fault)
      : start_(text.data()),
        p_(text.data()),
        end_(text.data() + text.size()),
        b_(builder),
        fault_(fault) {}

  /// Where reading stopped.
  std::size_t offset() const { return static_cast<std::size_t>(p_ - start_); }

  bool Parse(DataValue& root) {
    // A UTF-8 byte order mark may open the text.
    if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
      if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB ||
          static_cast<unsigned char>(p_[2]) != 0xBF)
        return false;
      p_ += 3;
    }
    std::string_view key;  // the key of the value about to be read, inside an object
    for (;;) {
      SkipSpace();
      if (p_ == end_) return false;
      const char c = *p_;
      if (++valueCount_ > DataLimits::kMaxValues)
        return Refuse(p_, "more than " + std::to_string(DataLimits::kMaxValues) + " values");
      if (c == '{' || c == '[') {
        if (open_.size() >= DataLimits::kMaxDepth)
          return Refuse(p_, "nesting deeper than " + std::to_string(DataLimits::kMaxDepth) + " levels");
        ++p_;
        open_.push_back({c == '{' ? DataKind::Object : DataKind::Array, values_.size(), key});
        SkipSpace();
        if (p_ == end_) return false;
        if (*p_ == (c == '{' ? '}' : ']')) {
          ++p_;
          if (!Close()) return false;
        } else {
          if (c == '{' && !Key(key)) return false;
          if (c == '[') key = {};
          continue;
        }
      } else {
        DataValue v;
        if (!Scalar(v)) return false;
        DataBuilder::SetKey(v, key);
        values_.push_back(v);
      }
      // After a whole value: the next element or member, or the end of one or more containers.
      for (;;) {
        SkipSpace();
        if (open_.empty()) {
          if (p_ != end_) return false;
          root = values_.back();
          return true;
        }
        if (p_ == end_) return false;
        const bool inObject = open_.back().kind == DataKind::Object;
        if (*p_ == ',') {
          ++p_;
          if (inObject) {
            SkipSpace();
            if (!Key(key)) return false;
          } else {
            key = {};
          }
          break;
        }
        if (*p_ != (inObject ? '}' : ']')) return false;
        ++p_;
        if (!Close()) return false;
      }
    }
  }

 private:
  struct Open {
    DataKind kind;
    std::size_t first;  // its values start here in values_
    std::string_view key;
  };

  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // A fault of our own (the library would read the text): where it is and why. Syntax errors leave the
  // fault empty, and its place to the library.
  bool Refuse(const char* at, std::string reason) {
    fault_.offset = static_cast<std::size_t>(at - start_);
    fault_.reason = std::move(reason);
    return false;
  }

  // Ends the container just closed (p_ is past its bracket); false when an object repeats a key.
  bool Close() {
    Open open = open_.back();
    open_.pop_back();
    const DataValue* repeated = nullptr;
    DataValue v =
        b_.Container(open.kind, values_.data() + open.first, values_.size() - open.first, &repeated);
    if (repeated) {
      // The second of the two keys, when it is a view of the text; else the object's closing brace.
      const std::string_view key = repeated->key();
      const char* at = p_ - 1;
      if (key.data() > start_ && key.data() < end_) at = key.data() - 1;
      return Refuse(at, "the key \"" + std::string(key) + "\" appears twice in one object");
    }
    DataBuilder::SetKey(v, open.key);
    values_.resize(open.first);
    values_.push_back(v);
    return true;
  }

  // A member's key and its colon.
  bool Key(std::string_view& key) {
    if (p_ == end_ || *p_ != '"' || !String(key)) return false;
    SkipSpace();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    return true;
  }

  bool Literal(const char* word, std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) < n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (p_[i] != word[i]) return false;
    p_ += n;
    return true;
  }

  bool Scalar(DataValue& v) {
    switch (*p_) {
      case '"': {
        std::string_view s;
        if (!String(s)) return false;
        v = DataBuilder::String(s);
        return true;
      }
      case 't':
        v = DataBuilder::Boolean(true);
        return Literal("true", 4);
      case 'f':
        v = DataBuilder::Boolean(false);
        return Literal("false", 5);
      case 'n':
        v = DataBuilder::Null();
        return Literal("null", 4);
      default:
        return Number(v);
    }
  }

  // Integers that fit 64 bits (unsigned, or signed when negative) stay integers, as the library keeps
  // them; the rest become doubles, and a double that overflows is refused.
  bool Number(DataValue& v) {
    const char* start = p_;
    bool integral = false;
    const char* stop = json_text::ScanNumber(p_, end_, integral);
    if (!stop) return false;
    p_ = stop;
    const std::string_view text(start, static_cast<std::size_t>(stop - start));
    if (integral) {
      const bool negative = text.front() == '-';
      std::uint64_t magnitude = 0;
      if (json_text::Magnitude(text.substr(negative ? 1 : 0), magnitude)) {
        if (!negative) {
          v = DataBuilder::Unsigned(magnitude);
          return true;
        }
        constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
        if (magnitude <= kMostNegative) {
          v = DataBuilder::Integer(magnitude == kMostNegative ? INT64_MIN : -static_cast<std::int64_t>(magnitude));
          return true;
        }
      }
    }
    double d = 0.0;
    if (!json_text::ToDouble(text, d)) return false;
    v = DataBuilder::Float(d);
    return true;
  }

  // A string from its opening quote at p_. Without escapes it is a view of the text; with them, a
  // decoded copy owned by the document.
  bool String(std::string_view& out) {
    ++p_;
    bool escaped = false;
    if (!json_text::ReadString(p_, end_, decoded_, out, escaped)) return false;
    if (escaped) out = b_.CopyChars(out);
    return true;
  }

  const char* start_;
  const char* p_;
  const char* end_;
  DataBuilder& b_;
  DataParseFault& fault_;
  std::size_t valueCount_ = 0;
  std::vector<DataValue> values_;  // finished values of the containers still open
  std::vector<Open> open_;
  std::string decoded_;
};

}  // namespace

bool ParseDataText(std::string_view text, DataBuilder& builder, DataValue& root, DataParseFault& fault) {
  fault = {};
  if (text.size() > DataLimits::kMaxFileBytes) {
    fault.reason = "larger than " + std::to_string(DataLimits::kMaxFileBytes) + " bytes";
    return false;
  }
  Parser parser(text, builder, fault);
  if (parser.Parse(root)) return true;
  if (fault.reason.empty()) fault.offset = parser.offset();
  return false;
}

}  // namespace engine
