#pragma once
// The save file "sd.json" in the persistent data folder: written whole and atomically, with the
// previous sound file kept as "sd.json.bak"; damaged files are put aside, never deleted, and a file
// that cannot be read is never taken for a damaged one.
#include <filesystem>
#include <optional>
#include <string>

#include "game/persistence/save_data.h"

namespace engine {
class Storage;
class World;
}  // namespace engine

namespace game {

/// What a run knows of its save file: the text it last wrote there, or read there as sound, and the
/// folder. A file that still holds exactly these bytes is known sound without being read again: each
/// completed order saves several times, and checking the old file is most of a save's work. The game's
/// is its World's (in the run state); a program saving through a bare Storage may keep its own.
struct SaveFileCache {
  std::filesystem::path dir;
  std::string soundText;
  bool known = false;
};

class SaveLoadHandler {
 public:
  SaveLoadHandler() = delete;

  static constexpr const char* kFileName = "sd.json";
  static constexpr const char* kBackupName = "sd.json.bak";
  /// A damaged file `name` goes aside as `name` + this, then with ".1", ".2", ... when that is taken.
  static constexpr const char* kDamagedSuffix = ".damaged";

  /// Writes the whole record. A sound file already there is first kept as the backup; a damaged one is
  /// put aside. False (files as they were, record untouched) when any step fails; the next Save
  /// starts over. `storage` and `known` are only used during the call; without `known` the file there
  /// is read to learn whether it is sound.
  static bool Save(engine::Storage& storage, const SaveData& data, SaveFileCache* known = nullptr);
  /// Save into `world`'s data folder, with what `world`'s run knows of the file.
  static bool Save(engine::World& world, const SaveData& data);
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
  /// A sound file read is remembered in `known`, when given.
  static LoadResult LoadWithStatus(engine::Storage& storage, SaveFileCache* known = nullptr);
  /// LoadWithStatus from `world`'s data folder, remembered by `world`'s run.
  static LoadResult LoadWithStatus(engine::World& world);
  /// LoadWithStatus's record; none unless it is kLoaded.
  static std::optional<SaveData> Load(engine::Storage& storage, SaveFileCache* known = nullptr);
  static std::optional<SaveData> Load(engine::World& world);
  /// Deletes the file and its backup (damaged files put aside stay).
  static void Clear(engine::Storage& storage);
};

}  // namespace game
