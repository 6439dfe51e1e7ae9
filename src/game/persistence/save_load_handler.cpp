#include "game/persistence/save_load_handler.h"

#include <filesystem>

#include "engine/platform/storage.h"
#include "game/persistence/save_data_reader.h"
#include "game/persistence/save_data_writer.h"

namespace game {
namespace {

// The text of the save file this process last wrote, or read as sound, and the folder it is in. A file
// that still holds exactly these bytes is known sound without being read again: each completed order
// saves several times, and checking the old file is most of a save's work.
struct KnownSoundFile {
  std::filesystem::path dir;
  std::string text;
};

KnownSoundFile& LastSoundFile() {
  static KnownSoundFile known;
  return known;
}

void RememberSound(const engine::Storage& storage, const std::string& text) {
  LastSoundFile() = {storage.dir(), text};
}

bool IsSound(const engine::Storage& storage, const std::string& text) {
  const KnownSoundFile& known = LastSoundFile();
  if (known.dir == storage.dir() && known.text == text) return true;
  return SaveDataReader::Read(text).has_value();
}

// Moves a damaged file to the first free name of its damaged series, so that earlier damaged copies
// are kept too. True when nothing damaged is left under `name`.
bool PutAside(engine::Storage& storage, const std::string& name) {
  const std::string base = name + SaveLoadHandler::kDamagedSuffix;
  for (int copy = 0; copy < SaveLimits::kMaxDamagedCopies; ++copy) {
    std::string aside = copy == 0 ? base : base + "." + std::to_string(copy);
    if (storage.Exists(aside)) continue;
    return storage.Rename(name, aside);
  }
  return false;
}

}  // namespace

bool SaveLoadHandler::Save(engine::Storage& storage, const SaveData& data) {
  std::optional<std::string> text = SaveDataWriter::Write(data);
  if (!text) return false;
  // The backup is written (atomically) before the file is replaced, so at every moment the file, or
  // failing that the backup, holds a sound record. A damaged file is never written over. A file that
  // cannot be read now is left alone (the read may work next time).
  engine::Storage::ReadResult old = storage.ReadWithStatus(kFileName);
  switch (old.status) {
    case engine::Storage::ReadStatus::kIoError:
      return false;
    case engine::Storage::ReadStatus::kRead:
      if (IsSound(storage, old.bytes)) {
        if (!storage.Write(kBackupName, old.bytes)) return false;
      } else if (!PutAside(storage, kFileName)) {
        return false;
      }
      break;
    case engine::Storage::ReadStatus::kMissing:
      break;
  }
  if (!storage.Write(kFileName, *text)) return false;
  RememberSound(storage, *text);
  // A backup beside a file that was not there belongs to an earlier game (its file deleted to start
  // over): it is no checkpoint of this one, so it may never stand in for it.
  if (old.status == engine::Storage::ReadStatus::kMissing && storage.Exists(kBackupName))
    storage.Delete(kBackupName);
  return true;
}

SaveLoadHandler::LoadResult SaveLoadHandler::LoadWithStatus(engine::Storage& storage) {
  engine::Storage::ReadResult file = storage.ReadWithStatus(kFileName);
  if (file.status == engine::Storage::ReadStatus::kMissing) return {LoadStatus::kMissing, std::nullopt};
  if (file.status == engine::Storage::ReadStatus::kIoError) return {LoadStatus::kUnreadable, std::nullopt};
  if (std::optional<SaveData> data = SaveDataReader::Read(file.bytes)) {
    RememberSound(storage, file.bytes);
    return {LoadStatus::kLoaded, std::move(data)};
  }
  // The file is damaged: the backup, the previous checkpoint, stands in.
  engine::Storage::ReadResult backup = storage.ReadWithStatus(kBackupName);
  if (backup.status == engine::Storage::ReadStatus::kIoError) {
    // Nothing is put aside yet: the backup may read next time and stand in then.
    return {LoadStatus::kUnreadable, std::nullopt};
  }
  // Put aside even when that fails: the next Save then refuses to write over it.
  const bool putAside = PutAside(storage, kFileName);
  if (backup.status == engine::Storage::ReadStatus::kRead) {
    if (std::optional<SaveData> data = SaveDataReader::Read(backup.bytes)) {
      // Written back as the file, so a start before the next checkpoint finds it rather than no file;
      // never over a damaged file that could not be put aside.
      if (putAside && storage.Write(kFileName, backup.bytes)) RememberSound(storage, backup.bytes);
      return {LoadStatus::kLoaded, std::move(data)};
    }
    PutAside(storage, kBackupName);
  }
  return {LoadStatus::kDamaged, std::nullopt};
}

std::optional<SaveData> SaveLoadHandler::Load(engine::Storage& storage) {
  return LoadWithStatus(storage).data;
}

void SaveLoadHandler::Clear(engine::Storage& storage) {
  // The backup goes first: a Clear cut short then leaves the latest file, never an older one alone.
  storage.Delete(kBackupName);
  storage.Delete(kFileName);
}

}  // namespace game
