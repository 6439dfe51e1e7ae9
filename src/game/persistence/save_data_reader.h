#pragma once
// The save file's reader: a whole record from the file's text, or none when the text is damaged.
#include <optional>
#include <string_view>

#include "game/persistence/save_data.h"

namespace game {

class SaveDataReader {
 public:
  SaveDataReader() = delete;

  /// A complete record, or none when the text is damaged: not JSON, not an object, no "_moneyCount",
  /// a value of the wrong type, or beyond the save limits. Values that parse but cannot hold are
  /// mended here: a negative count reads as 0, and a pole record with an unknown pole type or a
  /// number that is not a finite 32-bit float is dropped. A missing array key reads as none.
  static std::optional<SaveData> Read(std::string_view text);
};

}  // namespace game
