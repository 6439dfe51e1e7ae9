/*
 * Builds the value tree of a DataDocument, from text or from the JSON library's values, and
 * answers lookups and conversions on it. A DataValue is a small tagged record whose characters and
 * items lie in its document's Storage, so it must not be used after that document. Trees are built
 * bottom-up: finished items wait in a scratch array until Container copies them into a block.
 * Blocks are neither moved nor resized once made, which keeps earlier pointers valid as the
 * document grows.
 */
#include "engine/data/data_value.h"

#include <algorithm>
#include <cstring>

#include "engine/data/data_builder.h"
#include "engine/data/data_limits.h"
#include "engine/data/json_file.h"

namespace engine {

namespace {

// Values and characters are taken from blocks of this size (or one of their own when larger).
constexpr std::size_t kValueBlock = 2048;
constexpr std::size_t kCharBlock = 16384;

}  // namespace

// [SECTION] values

const DataValue* DataValue::Find(std::string_view key) const {
  if (!is_object()) return nullptr;
  // Members are in key order.
  const DataValue* first = items_;
  const DataValue* last = items_ + count_;
  // Finds the first member not less than the key, so equality is still to be checked: with members
  // a and c, a search for b stops at c and gives null. The order must match the one Container
  // sorts by.
  const DataValue* it =
      std::lower_bound(first, last, key, [](const DataValue& v, std::string_view k) { return v.key() < k; });
  return it != last && it->key() == key ? it : nullptr;
}

double DataValue::number() const {
  switch (kind_) {
    case DataKind::Unsigned:
      return static_cast<double>(unsigned_);
    case DataKind::Integer:
      return static_cast<double>(integer_);
    case DataKind::Float:
      return float_;
    default:
      return 0.0;
  }
}

// Integers go straight to float, since a stop at double could round twice: 2^60 + 2^36 + 1 rounds
// up to 2^60 + 2^37, but as a double it loses the 1, becomes a tie and falls to 2^60.
float DataValue::numberAsFloat() const {
  switch (kind_) {
    case DataKind::Unsigned:
      return static_cast<float>(unsigned_);
    case DataKind::Integer:
      return static_cast<float>(integer_);
    case DataKind::Float:
      return static_cast<float>(float_);
    default:
      return 0.0f;
  }
}

Json DataValue::ToJson() const {
  switch (kind_) {
    case DataKind::Null:
      return nullptr;
    case DataKind::Boolean:
      return boolean_;
    case DataKind::Unsigned:
      return unsigned_;
    case DataKind::Integer:
      return integer_;
    case DataKind::Float:
      return float_;
    case DataKind::String:
      return std::string(string());
    case DataKind::Array: {
      Json out = Json::array();
      out.get_ref<Json::array_t&>().reserve(count_);
      for (const DataValue& v : *this) out.push_back(v.ToJson());
      return out;
    }
    case DataKind::Object: {
      Json out = Json::object();
      for (const DataValue& v : *this) out.emplace(std::string(v.key()), v.ToJson());
      return out;
    }
  }
  return nullptr;
}

std::string DataValue::Dump() const { return ShownValue(ToJson()); }

// [SECTION] documents

DataDocument::DataDocument() : storage_(std::make_unique<Storage>()) {}
DataDocument::~DataDocument() = default;
// Storage is on the heap and stays put, so values remain valid across a move; the moved-from
// document has no storage, and root() must not be called on it.
DataDocument::DataDocument(DataDocument&&) noexcept = default;
DataDocument& DataDocument::operator=(DataDocument&&) noexcept = default;

const DataValue& DataDocument::root() const { return storage_->root; }

// [SECTION] building

DataValue DataBuilder::Boolean(bool b) {
  DataValue v;
  v.kind_ = DataKind::Boolean;
  v.boolean_ = b;
  return v;
}

DataValue DataBuilder::Unsigned(std::uint64_t u) {
  DataValue v;
  v.kind_ = DataKind::Unsigned;
  v.unsigned_ = u;
  return v;
}

DataValue DataBuilder::Integer(std::int64_t i) {
  DataValue v;
  v.kind_ = DataKind::Integer;
  v.integer_ = i;
  return v;
}

DataValue DataBuilder::Float(double f) {
  DataValue v;
  v.kind_ = DataKind::Float;
  v.float_ = f;
  return v;
}

DataValue DataBuilder::String(std::string_view chars) {
  DataValue v;
  v.kind_ = DataKind::String;
  v.chars_ = chars.data();
  v.count_ = static_cast<std::uint32_t>(chars.size());
  return v;
}

DataValue DataBuilder::Container(DataKind kind, DataValue* first, std::size_t n, const DataValue** repeated) {
  if (kind == DataKind::Object && n > 1) {
    auto byKey = [](const DataValue& a, const DataValue& b) { return a.key() < b.key(); };
    // The stable sort keeps equal keys in file order, which makes "last" meaningful: b:1, a:2, b:3
    // becomes a:2, b:1, b:3, and the loop keeps a:2, b:3.
    if (!std::is_sorted(first, first + n, byKey)) std::stable_sort(first, first + n, byKey);
    // Of a run of equal keys the last (the one written last in the file) stays.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (i + 1 < n && first[i + 1].key() == first[i].key()) {
        // The pointer leads into the caller's array, so it must be read before that array changes.
        if (repeated) {
          *repeated = &first[i + 1];
          return {};
        }
        continue;
      }
      // kept never passes i, so no unread value is overwritten.
      first[kept++] = first[i];
    }
    n = kept;
  }
  DataValue v;
  v.kind_ = kind;
  v.count_ = static_cast<std::uint32_t>(n);
  if (n == 0) return v;
  // Items must lie side by side, so a container that does not fit starts a new block: with 48
  // values free, one of 100 takes a fresh block of 2048 and the 48 stay unused.
  if (s_.freeValueCount < n) {
    std::size_t size = std::max(kValueBlock, n);
    s_.valueBlocks.push_back(std::make_unique<DataValue[]>(size));
    s_.freeValues = s_.valueBlocks.back().get();
    s_.freeValueCount = size;
  }
  DataValue* items = s_.freeValues;
  // A shallow copy is enough: nested items and characters already have their place in the
  // document.
  std::copy(first, first + n, items);
  s_.freeValues += n;
  s_.freeValueCount -= n;
  v.items_ = items;
  return v;
}

std::string_view DataBuilder::CopyChars(std::string_view chars) {
  if (chars.empty()) return {};
  if (s_.freeCharCount < chars.size()) {
    std::size_t size = std::max(kCharBlock, chars.size());
    s_.charBlocks.push_back(std::make_unique<char[]>(size));
    s_.freeChars = s_.charBlocks.back().get();
    s_.freeCharCount = size;
  }
  char* out = s_.freeChars;
  std::memcpy(out, chars.data(), chars.size());
  s_.freeChars += chars.size();
  s_.freeCharCount -= chars.size();
  return {out, chars.size()};
}

namespace {

DataValue FromJson(const Json& j, DataBuilder& b) {
  switch (j.type()) {
    case Json::value_t::boolean:
      return DataBuilder::Boolean(j.get<bool>());
    case Json::value_t::number_unsigned:
      return DataBuilder::Unsigned(j.get<std::uint64_t>());
    case Json::value_t::number_integer:
      return DataBuilder::Integer(j.get<std::int64_t>());
    case Json::value_t::number_float:
      return DataBuilder::Float(j.get<double>());
    case Json::value_t::string:
      // Copied, because the library's value may be gone before the document is.
      return DataBuilder::String(b.CopyChars(j.get_ref<const std::string&>()));
    case Json::value_t::array: {
      std::vector<DataValue> items;
      items.reserve(j.size());
      for (const Json& e : j) items.push_back(FromJson(e, b));
      return b.Container(DataKind::Array, items.data(), items.size());
    }
    case Json::value_t::object: {
      std::vector<DataValue> items;
      items.reserve(j.size());
      for (auto it = j.begin(); it != j.end(); ++it) {
        items.push_back(FromJson(it.value(), b));
        DataBuilder::SetKey(items.back(), b.CopyChars(it.key()));
      }
      return b.Container(DataKind::Object, items.data(), items.size());
    }
    default:
      // null, and the binary values no text has
      return DataBuilder::Null();
  }
}

}  // namespace

DataDocument DataDocumentFromJson(const Json& json) {
  DataDocument doc;
  DataBuilder builder(*doc.storage_);
  doc.storage_->root = FromJson(json, builder);
  return doc;
}

DataDocument ParseDataDocument(std::string text, const std::string& file) {
  if (text.size() > DataLimits::kMaxFileBytes) throw SceneDataError(TooLarge(file));
  DataDocument doc;
  // Moved in before parsing, since strings without escapes become views of this text; moving it
  // afterwards could relocate its characters and leave them dangling.
  doc.storage_->text = std::move(text);
  DataBuilder builder(*doc.storage_);
  DataParseFault fault;
  if (ParseDataText(doc.storage_->text, builder, doc.storage_->root, fault)) return doc;
  // A reason means text the library might well accept, such as a repeated key, so it is reported
  // directly.
  if (!fault.reason.empty()) throw SceneDataError(DataErrorAt(doc.storage_->text, fault.offset, file, fault.reason));
  // Text that is not strict JSON goes to the library, whose message names the fault.
  ThrowDataSyntaxError(doc.storage_->text, fault.offset, file);
}

}  // namespace engine
