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
  if (storage.Exists(kFileName)) {
    // The backup is written (atomically) before the file is replaced, so at every moment the file, or
    // failing that the backup, holds a sound record. A damaged file is never written over. A file
    // that cannot be read now is left alone (the read may work next time); Load has already put aside
    // one that never could be.
    std::optional<std::string> old = storage.Read(kFileName);
    if (!old) return false;
    if (IsSound(storage, *old)) {
      if (!storage.Write(kBackupName, *old)) return false;
    } else if (!PutAside(storage, kFileName)) {
      return false;
    }
  }
  if (!storage.Write(kFileName, *text)) return false;
  RememberSound(storage, *text);
  return true;
}

std::optional<SaveData> SaveLoadHandler::Load(engine::Storage& storage) {
  for (const char* name : {kFileName, kBackupName}) {
    if (!storage.Exists(name)) continue;
    std::optional<std::string> text = storage.Read(name);
    std::optional<SaveData> data = text ? SaveDataReader::Read(*text) : std::nullopt;
    if (data) {
      if (name == std::string(kFileName)) RememberSound(storage, *text);
      return data;
    }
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
