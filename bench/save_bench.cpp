// The save file: serialising a late-game record (5 slots of 50 poles), reading it back, and a whole
// Save (check of the old file, backup, atomic write) into a memory-backed folder.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/storage.h"
#include "game/persistence/save_data_reader.h"
#include "game/persistence/save_data_writer.h"
#include "game/persistence/save_load_handler.h"

namespace {

game::SaveData LateGameRecord() {
  game::SaveData data(12345);
  for (int slot = 0; slot < 5; ++slot) {
    game::SaveData::PoleList poles;
    for (int i = 0; i < 50; ++i) {
      // Positions as a map has them: a few metres apart, with all the digits a float carries.
      float x = -20.0f + 0.8137f * static_cast<float>(i) + 0.113f * static_cast<float>(slot);
      float z = 12.5f - 0.4711f * static_cast<float>(i);
      bool inBuilding = i % 5 == 4;
      game::PlacedPoleData::Definition pole;
      pole.poleType = static_cast<game::PoleType>(i % 3);
      pole.polePosition = engine::Vec3(x, 0.0f, z);
      pole.targetPositions = {engine::Vec3(x - 0.43f, 2.31f, z + 0.27f), engine::Vec3(x + 0.43f, 2.31f, z - 0.27f)};
      pole.energyLevel = 1.0f - 0.1f * static_cast<float>(i % 10);
      pole.childCount = i % 3;
      pole.isInBuilding = inBuilding;
      pole.id = i + 1;
      pole.parentID = i == 0 ? -1 : i;
      pole.buildingTargetPos = inBuilding ? engine::Vec3(x + 1.7f, 1.2f, z - 0.9f) : engine::Vec3(0.0f);
      pole.isPlaced = true;
      pole.canPlace = i % 7 != 0;
      poles.emplace_back(pole);
    }
    data.SavePolePlacementData(slot, poles);
    data.SaveStationsData(slot, game::SaveData::FlagList{true, false, true});
    data.SaveTreeData(slot, game::SaveData::FlagList(60, slot % 2 == 0));
    data.SetCompletedOrdersByMapCount(slot, 4);
  }
  data.SetFinishedTutorials(0, 4);
  data.SetFinishedTutorials(1, 4);
  return data;
}

void BM_SerialiseSaveData(benchmark::State& state) {
  const game::SaveData data = LateGameRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto text = game::SaveDataWriter::Write(data);
    bytes = text->size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerialiseSaveData)->Unit(benchmark::kMicrosecond);

void BM_ReadSaveData(benchmark::State& state) {
  const std::string text = *game::SaveDataWriter::Write(LateGameRecord());
  for (auto _ : state) {
    auto data = game::SaveDataReader::Read(text);
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_ReadSaveData)->Unit(benchmark::kMicrosecond);

// The library we measured against ours: RapidJSON's parse of the same file into its own document,
// without recursion, UTF-8 checked, numbers rounded correctly; nothing of the record is filled, and
// neither repeated keys nor the file's limits are checked.
void BM_ReadSaveDataRapidJson(benchmark::State& state) {
  const std::string text = *game::SaveDataWriter::Write(LateGameRecord());
  constexpr unsigned kFlags =
      rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
  for (auto _ : state) {
    rapidjson::Document doc;
    doc.Parse<kFlags>(text.data(), text.size());
    if (doc.HasParseError()) state.SkipWithError("RapidJSON refused the save file");
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_ReadSaveDataRapidJson)->Unit(benchmark::kMicrosecond);

void BM_SaveToFolder(benchmark::State& state) {
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  std::filesystem::path dir = base / ("wf-save-bench-" + std::to_string(::getpid()));
  {
    engine::Storage storage(dir);
    const game::SaveData data = LateGameRecord();
    // What a run knows of its file, as the game's saves have it: the file it wrote last is known sound.
    game::SaveFileCache known;
    game::SaveLoadHandler::Save(storage, data, &known);
    for (auto _ : state) benchmark::DoNotOptimize(game::SaveLoadHandler::Save(storage, data, &known));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SaveToFolder)->Unit(benchmark::kMicrosecond);

}  // namespace
