#pragma once
// Scene data as the scene reader walks it: a compact read-only tree of JSON values, parsed straight from
// the file text into a few large blocks (no heap node per key or value). It holds exactly what the
// JSON library's document would hold for the same text: the same number kinds and values, object
// members in key order, the last of duplicate keys kept. Field values reach the field codecs as the
// library's documents (`ToJson`), built only for the fields themselves.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registry/field_codec.h"

namespace engine {

enum class DataKind : std::uint8_t { Null, Boolean, Unsigned, Integer, Float, String, Array, Object };

/// One value of a DataDocument; valid while its document lives.
class DataValue {
 public:
  DataKind kind() const { return kind_; }
  bool is_null() const { return kind_ == DataKind::Null; }
  bool is_boolean() const { return kind_ == DataKind::Boolean; }
  bool is_string() const { return kind_ == DataKind::String; }
  bool is_array() const { return kind_ == DataKind::Array; }
  bool is_object() const { return kind_ == DataKind::Object; }
  bool is_number() const {
    return kind_ == DataKind::Unsigned || kind_ == DataKind::Integer || kind_ == DataKind::Float;
  }

  /// Elements of an array, members of an object (in key order); 0 for anything else.
  std::size_t size() const { return is_array() || is_object() ? count_ : 0; }
  const DataValue* begin() const { return is_array() || is_object() ? items_ : nullptr; }
  const DataValue* end() const { return begin() + size(); }
  const DataValue& operator[](std::size_t i) const { return items_[i]; }
  /// The member's key, for members of an object.
  std::string_view key() const { return {key_, keySize_}; }
  /// The member of an object with that key; null when there is none (or this is no object).
  const DataValue* Find(std::string_view key) const;

  /// The text of a string value.
  std::string_view string() const { return {chars_, count_}; }
  bool boolean() const { return boolean_; }
  /// A number as a double or a float, whatever its kind, converted as the library converts it.
  double number() const;
  float numberAsFloat() const;

  /// The same value as the JSON library's document.
  Json ToJson() const;
  /// As the library writes it (compact), cut after 200 characters: for error messages.
  std::string Dump() const;

 private:
  friend class DataBuilder;
  DataKind kind_ = DataKind::Null;
  bool boolean_ = false;
  std::uint32_t count_ = 0;  // elements, members or string bytes
  std::uint32_t keySize_ = 0;
  const char* key_ = nullptr;
  union {
    const DataValue* items_ = nullptr;
    const char* chars_;
    std::uint64_t unsigned_;
    std::int64_t integer_;
    double float_;
  };
};

/// A parsed file: owns its text and every value in it.
class DataDocument {
 public:
  DataDocument();
  ~DataDocument();
  DataDocument(DataDocument&&) noexcept;
  DataDocument& operator=(DataDocument&&) noexcept;

  const DataValue& root() const;

 private:
  friend class DataBuilder;
  friend DataDocument ParseDataDocument(std::string text, const std::string& file);
  friend DataDocument DataDocumentFromJson(const Json& json);
  struct Storage;
  std::unique_ptr<Storage> storage_;
};

/// Parses scene data text. A syntax error throws SceneDataError exactly as ParseDataJson does
/// ("<file>: bad JSON at line L, column C: ..."), since such text is handed to the library for the
/// message. Beyond what the library refuses, a key repeated in one object and a text beyond DataLimits
/// are refused with the same kind of message, placed at the fault.
DataDocument ParseDataDocument(std::string text, const std::string& file);
/// The same tree built from a library document.
DataDocument DataDocumentFromJson(const Json& json);

}  // namespace engine
