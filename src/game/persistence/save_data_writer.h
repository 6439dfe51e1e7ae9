#pragma once
// The save file's writer: one compact JSON object, keys in the record's field order.
#include <optional>
#include <string>

#include "game/persistence/save_data.h"

namespace game {

class SaveDataWriter {
 public:
  SaveDataWriter() = delete;

  /// The file's text. None when the record is beyond the save limits, as no reader would take that
  /// file back. Pole records holding a non-finite number are left out: JSON has no form for one.
  static std::optional<std::string> Write(const SaveData& data);
  /// True when every number of the record is finite, so that it can be written as it is.
  static bool IsWritable(const PlacedPoleData& pole);
};

}  // namespace game
