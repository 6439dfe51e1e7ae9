#pragma once
// The JSON parser under the save file's reader: a document tree, with the file's float numbers read as
// 32-bit floats straight from their text, and with the nesting and entry limits of a save file.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace game {

class SaveTextParser {
 public:
  SaveTextParser() = delete;

  /// The document, or none when the text is not one strict JSON value within the save limits (a NUL
  /// byte, nesting deeper than SaveLimits::kMaxDepth, a container of more than kMaxEntries entries,
  /// a repeated key or a number beyond double range all count as not JSON). A float number's
  /// value is its nearest 32-bit float (infinite when it is beyond float range).
  static std::optional<nlohmann::json> Parse(std::string_view text);
};

}  // namespace game
