#include "game/persistence/save_load_handler.h"

#include "engine/platform/storage.h"
#include "game/persistence/save_data_reader.h"
#include "game/persistence/save_data_writer.h"

namespace game {
namespace {

std::optional<SaveData> ReadSound(const engine::Storage& storage, const std::string& name) {
  std::optional<std::string> text = storage.Read(name);
  if (!text) return std::nullopt;
  return SaveDataReader::Read(*text);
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
  if (storage.Exists(kFileName)) {
    // The backup is written (atomically) before the file is replaced, so at every moment the file, or
    // failing that the backup, holds a sound record. A damaged file is never written over.
    // A file that cannot be read now is left alone (the read may work next time); Load has already put
    // aside one that never could be.
    std::optional<std::string> old = storage.Read(kFileName);
    if (!old) return false;
    if (SaveDataReader::Read(*old)) {
      if (!storage.Write(kBackupName, *old)) return false;
    } else if (!PutAside(storage, kFileName)) {
      return false;
    }
  }
  return storage.Write(kFileName, *text);
}

std::optional<SaveData> SaveLoadHandler::Load(engine::Storage& storage) {
  for (const char* name : {kFileName, kBackupName}) {
    if (!storage.Exists(name)) continue;
    if (std::optional<SaveData> data = ReadSound(storage, name)) return data;
    // Put aside even when that fails: the next Save then refuses to write over it.
    PutAside(storage, name);
  }
  return std::nullopt;
}

void SaveLoadHandler::Clear(engine::Storage& storage) {
  // The backup goes first: a Clear cut short then leaves the latest file, never an older one alone.
  storage.Delete(kBackupName);
  storage.Delete(kFileName);
}

}  // namespace game
