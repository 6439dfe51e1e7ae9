#include "game/persistence/save_load_handler.h"

#include <filesystem>

#include "engine/platform/storage.h"
#include "engine/world.h"
#include "game/persistence/save_data_reader.h"
#include "game/persistence/save_data_writer.h"

namespace game {
namespace {

void RememberSound(SaveFileCache* known, const engine::Storage& storage, const std::string& text) {
  if (!known) return;
  known->dir = storage.dir();
  known->soundText = text;
  known->known = true;
}

bool IsSound(const SaveFileCache* known, const engine::Storage& storage, const std::string& text) {
  if (known && known->known && known->dir == storage.dir() && known->soundText == text) return true;
  return SaveDataReader::Read(text).has_value();
}

SaveFileCache& CacheOf(engine::World& world) { return world.runState().Get<SaveFileCache>(); }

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

bool SaveLoadHandler::Save(engine::World& world, const SaveData& data) {
  return Save(world.storage(), data, &CacheOf(world));
}

bool SaveLoadHandler::Save(engine::Storage& storage, const SaveData& data, SaveFileCache* known) {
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
      if (IsSound(known, storage, old.bytes)) {
        if (!storage.Write(kBackupName, old.bytes)) return false;
      } else if (!PutAside(storage, kFileName)) {
        return false;
      }
      break;
    case engine::Storage::ReadStatus::kMissing:
      break;
  }
  if (!storage.Write(kFileName, *text)) return false;
  RememberSound(known, storage, *text);
  // A backup beside a file that was not there belongs to an earlier game (its file deleted to start
  // over): it is no checkpoint of this one, so it may never stand in for it.
  if (old.status == engine::Storage::ReadStatus::kMissing && storage.Exists(kBackupName))
    storage.Delete(kBackupName);
  return true;
}

SaveLoadHandler::LoadResult SaveLoadHandler::LoadWithStatus(engine::World& world) {
  return LoadWithStatus(world.storage(), &CacheOf(world));
}

SaveLoadHandler::LoadResult SaveLoadHandler::LoadWithStatus(engine::Storage& storage, SaveFileCache* known) {
  engine::Storage::ReadResult file = storage.ReadWithStatus(kFileName);
  if (file.status == engine::Storage::ReadStatus::kMissing) return {LoadStatus::kMissing, std::nullopt};
  if (file.status == engine::Storage::ReadStatus::kIoError) return {LoadStatus::kUnreadable, std::nullopt};
  if (std::optional<SaveData> data = SaveDataReader::Read(file.bytes)) {
    RememberSound(known, storage, file.bytes);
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
      if (putAside && storage.Write(kFileName, backup.bytes)) RememberSound(known, storage, backup.bytes);
      return {LoadStatus::kLoaded, std::move(data)};
    }
    PutAside(storage, kBackupName);
  }
  return {LoadStatus::kDamaged, std::nullopt};
}

std::optional<SaveData> SaveLoadHandler::Load(engine::Storage& storage, SaveFileCache* known) {
  return LoadWithStatus(storage, known).data;
}

std::optional<SaveData> SaveLoadHandler::Load(engine::World& world) { return LoadWithStatus(world).data; }

void SaveLoadHandler::Clear(engine::Storage& storage) {
  // The backup goes first: a Clear cut short then leaves the latest file, never an older one alone.
  storage.Delete(kBackupName);
  storage.Delete(kFileName);
}

}  // namespace game
