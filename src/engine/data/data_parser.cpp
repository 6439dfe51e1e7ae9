// The scene data parser: strict JSON, read in one pass without recursion, accepting and rejecting
// exactly what the JSON library does, and beyond it refusing repeated keys and what breaks the limits of
// DataLimits. A syntax error goes to the library for the message; see ParseDataDocument.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/data/data_builder.h"
#include "engine/data/data_limits.h"
#include "engine/data/utf8_text.h"

namespace engine {

namespace {

class Parser {
 public:
  Parser(std::string_view text, DataBuilder& builder, DataParseFault& fault)
      : start_(text.data()),
        p_(text.data()),
        end_(text.data() + text.size()),
        b_(builder),
        fault_(fault),
        point_(*std::localeconv()->decimal_point) {}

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

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?  Integers that fit 64 bits (unsigned, or signed when
  // negative) stay integers; the rest become doubles, and a double that overflows is refused.
  bool Number(DataValue& v) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !Digit(*p_)) return false;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    if (*p_ == '0') {
      ++p_;
    } else {
      for (; p_ != end_ && Digit(*p_); ++p_) {
        auto digit = static_cast<std::uint64_t>(*p_ - '0');
        if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
        magnitude = magnitude * 10 + digit;
      }
    }
    const char* integerEnd = p_;
    bool integral = true;
    // The digits without the point (while they fit 15 digits), and the power of ten they are scaled by.
    std::uint64_t digits = overflow ? 0 : magnitude;
    int significant = overflow ? 99 : static_cast<int>(integerEnd - start) - (negative ? 1 : 0);
    if (significant == 1 && magnitude == 0) significant = 0;  // a leading zero counts for nothing
    int scale = 0;
    if (p_ != end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      for (; p_ != end_ && Digit(*p_); ++p_) {
        if (significant > 0 || *p_ != '0') ++significant;
        if (significant <= 15) digits = digits * 10 + static_cast<std::uint64_t>(*p_ - '0');
        --scale;
      }
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      bool minus = false;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) minus = *p_++ == '-';
      if (p_ == end_ || !Digit(*p_)) return false;
      int exponent = 0;
      for (; p_ != end_ && Digit(*p_); ++p_)
        if (exponent < 10000) exponent = exponent * 10 + (*p_ - '0');
      scale += minus ? -exponent : exponent;
    }
    if (integral && !overflow) {
      if (!negative) {
        v = DataBuilder::Unsigned(magnitude);
        return true;
      }
      constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
      if (magnitude <= kMostNegative) {
        v = DataBuilder::Integer(magnitude == kMostNegative ? INT64_MIN
                                                            : -static_cast<std::int64_t>(magnitude));
        return true;
      }
    }
    // At most 15 digits scaled by at most 10^22 are exact doubles, and one division or product of two
    // exact doubles is rounded correctly: the same double the C library would read.
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (significant <= 15 && scale >= -22 && scale <= 22) {
      double d = static_cast<double>(digits);
      d = scale < 0 ? d / kPowersOfTen[-scale] : d * kPowersOfTen[scale];
      v = DataBuilder::Float(negative ? -d : d);
      return true;
    }
    // The C library reads the rest, with the decimal point of the current locale.
    number_.assign(start, p_);
    if (point_ != '.')
      for (char& ch : number_)
        if (ch == '.') ch = point_;
    double d = std::strtod(number_.c_str(), nullptr);
    if (!std::isfinite(d)) return false;
    v = DataBuilder::Float(d);
    return true;
  }

  // The four hex digits after "\u"; -1 when they are not.
  int Hex4() {
    if (end_ - p_ < 4) return -1;
    int code = 0;
    for (int i = 0; i < 4; ++i) {
      int h = HexDigitValue(p_[i]);
      if (h < 0) return -1;
      code = code * 16 + h;
    }
    p_ += 4;
    return code;
  }

  // One well-formed UTF-8 sequence of two to four bytes starting at p_ (its lead byte is 0x80 or more).
  bool Utf8Sequence() {
    const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p_),
                                                  reinterpret_cast<const unsigned char*>(end_));
    p_ += length;
    return length != 0;
  }

  // A string from its opening quote at p_. Without escapes it is a view of the text; with them, a
  // decoded copy owned by the document.
  bool String(std::string_view& out) {
    ++p_;
    const char* start = p_;
    bool escaped = false;
    for (;;) {
      if (p_ == end_) return false;
      auto c = static_cast<unsigned char>(*p_);
      if (c == '"') break;
      if (c < 0x20) return false;
      if (c == '\\') {
        if (!escaped) decoded_.assign(start, p_);
        escaped = true;
        if (!Escape()) return false;
        continue;
      }
      const char* before = p_;
      if (c < 0x80) {
        ++p_;
      } else if (!Utf8Sequence()) {
        return false;
      }
      if (escaped) decoded_.append(before, p_);
    }
    out = escaped ? b_.CopyChars(decoded_) : std::string_view(start, static_cast<std::size_t>(p_ - start));
    ++p_;
    return true;
  }

  // One escape from its backslash at p_, appended to decoded_.
  bool Escape() {
    ++p_;
    if (p_ == end_) return false;
    char c = *p_++;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        decoded_ += c;
        return true;
      case 'b':
        decoded_ += '\b';
        return true;
      case 'f':
        decoded_ += '\f';
        return true;
      case 'n':
        decoded_ += '\n';
        return true;
      case 'r':
        decoded_ += '\r';
        return true;
      case 't':
        decoded_ += '\t';
        return true;
      case 'u': {
        int code = Hex4();
        if (code < 0) return false;
        // A high surrogate must be followed by an escaped low one; a lone low one is refused.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
          if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
          p_ += 2;
          int low = Hex4();
          if (low < 0xDC00 || low > 0xDFFF) return false;
          std::uint32_t full = 0x10000 + ((static_cast<std::uint32_t>(code) - 0xD800) << 10) +
                               (static_cast<std::uint32_t>(low) - 0xDC00);
          AppendUtf8(decoded_, full);
          return true;
        }
        AppendUtf8(decoded_, static_cast<std::uint32_t>(code));
        return true;
      }
      default:
        return false;
    }
  }

  const char* start_;
  const char* p_;
  const char* end_;
  DataBuilder& b_;
  DataParseFault& fault_;
  std::size_t valueCount_ = 0;
  const char point_;               // the current locale's decimal point
  std::vector<DataValue> values_;  // finished values of the containers still open
  std::vector<Open> open_;
  std::string decoded_;
  std::string number_;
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
