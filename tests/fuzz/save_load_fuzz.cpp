// libFuzzer target for loading a save file. Each input is put as "sd.json" beside a sound backup in a
// private temporary folder, and Load must either read it whole (and it then writes back to a text
// that reads as the same record) or put it aside untouched and fall back to the backup.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/storage.h"
#include "game/persistence/save_data_reader.h"
#include "game/persistence/save_data_writer.h"
#include "game/persistence/save_load_handler.h"

namespace {

// Every file the target touches lives in this folder, made fresh under $TMPDIR (or /tmp) and removed
// at exit; the storage refuses any name that would leave it.
class FuzzFolder {
 public:
  FuzzFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/wf-save-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  void Empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      std::filesystem::remove(entry.path());
  }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "save_load_fuzz: %s\n", what);
  std::abort();
}

const std::string& BackupText() {
  static const std::string text = [] {
    game::SaveData backup(4242);
    backup.SetCompletedOrdersByMapCount(1, 2);
    backup.SaveTreeData(1, game::SaveData::FlagList{true, false});
    return *game::SaveDataWriter::Write(backup);
  }();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFolder folder;
  static engine::Storage storage(folder.path());
  const std::string input(reinterpret_cast<const char*>(data), size);
  folder.Empty();
  folder.Put(game::SaveLoadHandler::kFileName, input);
  folder.Put(game::SaveLoadHandler::kBackupName, BackupText());

  std::optional<game::SaveData> direct = game::SaveDataReader::Read(input);
  std::optional<game::SaveData> loaded = game::SaveLoadHandler::Load(storage);
  Check(loaded.has_value(), "a sound backup was not loaded");
  if (direct) {
    Check(*loaded == *direct, "the loaded record is not the file's");
    Check(folder.Get(game::SaveLoadHandler::kFileName) == input, "a sound file was changed");
    // What was read can be written, and reads back as the same record.
    std::optional<std::string> text = game::SaveDataWriter::Write(*loaded);
    Check(text.has_value(), "a record that was read cannot be written");
    std::optional<game::SaveData> again = game::SaveDataReader::Read(*text);
    Check(again && *again == *loaded, "a written record reads back differently");
  } else {
    Check(*loaded == *game::SaveDataReader::Read(BackupText()),
          "a damaged file did not fall back to the backup");
    Check(folder.Get(game::SaveLoadHandler::kFileName) == BackupText(),
          "the backup was not written back in place of a damaged file");
    Check(folder.Get("sd.json.damaged") == input, "a damaged file was not kept byte for byte");
  }
  return 0;
}
