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

  /// The longest text WriteFloat writes: "-1.17549435e-38" takes 15 bytes.
  static constexpr int kMaxFloatBytes = 16;
  /// The file's spelling of a finite float at `out`, which has kMaxFloatBytes of room; returns the
  /// end. The shortest decimal that reads back to the same float, fixed or scientific as
  /// std::to_chars(float) chooses (the shorter, fixed on a tie), with ".0" added when the text would
  /// read as an integer, so that the file always holds a float.
  static char* WriteFloat(char* out, float value);
};

}  // namespace game
