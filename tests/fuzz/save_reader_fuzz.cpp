// libFuzzer target for the save file's reader, in memory: a text either reads as a record, which then
// writes back to a text that reads as the same record and writes to the same text again, or reads as
// none. Every text that reads is strict JSON by a second parser (nlohmann's), so that the reader's own
// checks of the syntax are checked in turn. Inputs are capped at 2 KB (save_reader_fuzz.flags), the size of
// an early save file, so that the fuzzer spends its time on the reader's paths rather than on long texts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/save_data_reader.h"
#include "game/persistence/save_data_writer.h"

namespace {

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "save_reader_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::optional<game::SaveData> record = game::SaveDataReader::Read(input);
  if (!record) return 0;
  Check(nlohmann::json::accept(input), "a text that is not strict JSON was read");
  std::optional<std::string> text = game::SaveDataWriter::Write(*record);
  Check(text.has_value(), "a record that was read cannot be written");
  std::optional<game::SaveData> again = game::SaveDataReader::Read(*text);
  Check(again && *again == *record, "a written record reads back differently");
  Check(game::SaveDataWriter::Write(*again) == text, "a record read back writes a different text");
  return 0;
}
