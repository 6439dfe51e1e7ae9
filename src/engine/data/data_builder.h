#pragma once
// Builds the values of a DataDocument: for the parser and for documents made from the JSON library's.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/data_value.h"

namespace engine {

struct DataDocument::Storage {
  std::string text;  // the parsed text: unescaped strings and keys point into it
  std::vector<std::unique_ptr<DataValue[]>> valueBlocks;
  std::vector<std::unique_ptr<char[]>> charBlocks;
  DataValue* freeValues = nullptr;
  std::size_t freeValueCount = 0;
  char* freeChars = nullptr;
  std::size_t freeCharCount = 0;
  DataValue root;
};

class DataBuilder {
 public:
  explicit DataBuilder(DataDocument::Storage& storage) : s_(storage) {}

  static DataValue Null() { return {}; }
  static DataValue Boolean(bool b);
  static DataValue Unsigned(std::uint64_t u);
  static DataValue Integer(std::int64_t i);
  static DataValue Float(double f);
  /// `chars` must stay valid as long as the document: the document's text or CopyChars.
  static DataValue String(std::string_view chars);
  static void SetKey(DataValue& v, std::string_view key) {
    v.key_ = key.data();
    v.keySize_ = static_cast<std::uint32_t>(key.size());
  }
  /// An array or object of the `n` values at `first`, moved into the document. An object's members are
  /// put in key order. Of equal keys only the last is kept, unless `repeated` is given: then the
  /// object is not built, and the later member of the first two with the same key is put there.
  DataValue Container(DataKind kind, DataValue* first, std::size_t n, const DataValue** repeated = nullptr);
  /// A copy of `chars` owned by the document.
  std::string_view CopyChars(std::string_view chars);

 private:
  DataDocument::Storage& s_;
};

/// Why a text was refused: where (a byte offset) and the reason. An empty reason is a syntax error,
/// which the library names; the offset is then where the parser stopped.
struct DataParseFault {
  std::size_t offset = 0;
  std::string reason;
};

/// Parses the whole of `text` (a byte order mark first is skipped); false on anything that is not
/// strict JSON, a number too large for a double, a key repeated in one object, and text beyond
/// DataLimits (`fault` then says where and why).
bool ParseDataText(std::string_view text, DataBuilder& builder, DataValue& root, DataParseFault& fault);

}  // namespace engine
