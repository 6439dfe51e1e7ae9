#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/persistence/save_data_reader.h"
#include "game/persistence/save_data_writer.h"

namespace game {
namespace {

// The fuzzer's seeds must stay real save files: each one reads and is written back byte for byte.
TEST(SaveSeedFiles, AreWhatTheWriterWrites) {
  const std::filesystem::path seeds = std::filesystem::path(WF_FIXTURE_DIR) / "persistence" / "seeds";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::optional<SaveData> data = SaveDataReader::Read(text);
    ASSERT_TRUE(data);
    EXPECT_EQ(SaveDataWriter::Write(*data), text);
    ++files;
  }
  EXPECT_GE(files, 3);
}

}  // namespace
}  // namespace game
