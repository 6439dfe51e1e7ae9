#pragma once
// The save file "sd.json" in the persistent data folder: written whole and atomically, with the
// previous sound file kept as "sd.json.bak"; damaged files are put aside, never deleted.
#include <optional>
#include <string>

#include "game/persistence/save_data.h"

namespace engine {
class Storage;
}

namespace game {

class SaveLoadHandler {
 public:
  SaveLoadHandler() = delete;

  static constexpr const char* kFileName = "sd.json";
  static constexpr const char* kBackupName = "sd.json.bak";
  /// A damaged file `name` goes aside as `name` + this, then with ".1", ".2", ... when that is taken.
  static constexpr const char* kDamagedSuffix = ".damaged";

  /// Writes the whole record. A sound file already there is first kept as the backup; a damaged one is
  /// put aside. False (files as they were, record untouched) when any step fails; the next Save
  /// starts over. `storage` is only used during the call.
  static bool Save(engine::Storage& storage, const SaveData& data);
  /// The record of the file, else of the backup; none when neither holds a sound record (or there is
  /// no file). Each damaged one met on the way is put aside. Never a half-read record.
  static std::optional<SaveData> Load(engine::Storage& storage);
  /// Deletes the file and its backup (damaged files put aside stay).
  static void Clear(engine::Storage& storage);
};

}  // namespace game
