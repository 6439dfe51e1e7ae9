#pragma once
// The save file "sd.json" in the persistent data folder: written whole and atomically, with the
// previous sound file kept as "sd.json.bak"; damaged files are put aside, never deleted, and a file
// that cannot be read is never taken for a damaged one.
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
  /// What a load found.
  enum class LoadStatus {
    kLoaded,     // a sound record: the file's, or the backup's standing in for a damaged file
    kMissing,    // no file: a fresh start, whatever backup there is (the player may have deleted it)
    kDamaged,    // the file is damaged and no sound backup stands in: put aside, a fresh start
    kUnreadable  // the file (or the backup it needed) could not be read: left in place, read again later
  };
  struct LoadResult {
    LoadStatus status = LoadStatus::kMissing;
    std::optional<SaveData> data;  // set only when kLoaded
  };

  /// The record of the file. Only when the file is damaged does the backup stand in: it is then written
  /// back as the file, so the next start finds it too. Damaged files are put aside; a file that cannot
  /// be read is left alone. Never a half-read record.
  static LoadResult LoadWithStatus(engine::Storage& storage);
  /// LoadWithStatus's record; none unless it is kLoaded.
  static std::optional<SaveData> Load(engine::Storage& storage);
  /// Deletes the file and its backup (damaged files put aside stay).
  static void Clear(engine::Storage& storage);
};

}  // namespace game
