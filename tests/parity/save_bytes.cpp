// Prints the save files of a table of records, one file a line, then what the reader makes of a table of
// texts: built natively and with em++, the two outputs must be the same bytes (scripts/web-parity.sh
// compares them). The records' floats run over every exponent a float has, with random digits, and the
// values that stress the layout (integers, powers of ten, the smallest and largest floats, negative
// zero). The texts read back are the records' files and files whose numbers are spelled in every form a
// reader may meet: long decimals next to the points half-way between two floats, integers, exponents,
// numbers beyond float and double range.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/save_data.h"
#include "game/persistence/save_data_reader.h"
#include "game/persistence/save_data_writer.h"

// Header-only, as the writer uses it, so that the web build spells the same digits.
#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace {

// xorshift64: the same sequence on every platform.
std::uint64_t gState = 0x9E3779B97F4A7C15ull;
std::uint32_t Next() {
  gState ^= gState << 13;
  gState ^= gState >> 7;
  gState ^= gState << 17;
  return static_cast<std::uint32_t>(gState >> 16);
}

// What the reader makes of `text`: the record written again, or "none".
void PrintReadBack(const std::string& text) {
  std::optional<game::SaveData> read = game::SaveDataReader::Read(text);
  std::optional<std::string> again = read ? game::SaveDataWriter::Write(*read) : std::nullopt;
  std::printf("%s\n", again ? again->c_str() : "none");
}

// A save file with one pole in slot 0 whose every float is spelled `number`.
std::string FileWithNumber(const std::string& number) {
  const std::string v = "{\"x\":" + number + ",\"y\":" + number + ",\"z\":" + number + "}";
  return "{\"_moneyCount\":1,\"_placedPolesData_0\":[{\"_poleType\":1,\"_polePosition\":" + v +
         ",\"_targetPositions\":[" + v + "," + v + "],\"_energyLevel\":" + number +
         ",\"_childCount\":0,\"_isInBuilding\":false,\"_id\":1,\"_parentID\":-1,\"_buildingTargetPos\":" + v +
         ",\"_isPlaced\":true,\"_canPlace\":true}]}";
}

float FloatWithExponent(std::uint32_t exponent) {
  std::uint32_t bits = ((Next() & 1u) << 31) | (exponent << 23) | (Next() & 0x7FFFFFu);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

int main() {
  std::vector<float> floats = {0.0f,
                               -0.0f,
                               1.0f,
                               -1.0f,
                               0.1f,
                               0.3f,
                               2.31f,
                               1e-5f,
                               1e10f,
                               16777216.0f,
                               33559392.0f,
                               123456.0f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min()};
  for (int round = 0; round < 8; ++round)
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent)
      floats.push_back(FloatWithExponent(exponent));
  std::size_t next = 0;
  auto take = [&] { return floats[next++ % floats.size()]; };
  // One statement per value: the order in which a call's arguments are evaluated differs between
  // compilers.
  auto point = [&] {
    engine::Vec3 p;
    p.x = take();
    p.y = take();
    p.z = take();
    return p;
  };
  // Thirteen floats a pole: enough records to write every float of the table at least once.
  const std::size_t records = floats.size() / (13 * 4) + 1;
  for (std::size_t r = 0; r < records; ++r) {
    game::SaveData data(static_cast<std::int32_t>(Next() % 100000));
    for (int slot = 0; slot < 4; ++slot) {
      game::SaveData::PoleList poles;
      engine::Vec3 position = point();
      std::array<engine::Vec3, 2> targets{point(), point()};  // braces: evaluated in order
      float energy = take();
      engine::Vec3 buildingTarget = point();
      poles.emplace_back(game::PlacedPoleData::Definition{.poleType = static_cast<game::PoleType>(slot % 3),
                                                          .polePosition = position,
                                                          .targetPositions = targets,
                                                          .energyLevel = energy,
                                                          .childCount = slot,
                                                          .isInBuilding = slot == 1,
                                                          .id = slot + 1,
                                                          .parentID = -10,
                                                          .buildingTargetPos = buildingTarget,
                                                          .isPlaced = true,
                                                          .canPlace = slot != 2});
      data.SavePolePlacementData(slot, poles);
      const auto completed = static_cast<std::int32_t>(Next() % 5);
      data.SetCompletedOrdersByMapCount(slot, completed);
    }
    std::optional<std::string> text = game::SaveDataWriter::Write(data);
    if (!text) return 1;
    std::fwrite(text->data(), 1, text->size(), stdout);
    std::fputc('\n', stdout);
    PrintReadBack(*text);
  }

  std::vector<std::string> numbers = {"-0",
                                      "0",
                                      "-0.0",
                                      "1",
                                      "-17",
                                      "16777217",
                                      "33554435",
                                      "1E+5",
                                      "2.5e-3",
                                      "1e-46",
                                      "7e-46",
                                      "7.038531e-26",
                                      "3.4028235e38",
                                      "3.4028236e38",
                                      "1e39",
                                      "1e400",
                                      "123456789012345678901234567890",
                                      "1" + std::string(400, '0'),
                                      "0." + std::string(60, '0') + "1",
                                      "1.0000000596046447753906251"};
  for (int i = 0; i < 4000; ++i) {
    std::uint32_t bits = Next() % 0x7F800000u;
    float low;
    std::memcpy(&low, &bits, sizeof low);
    const float high = std::nextafter(low, std::numeric_limits<float>::infinity());
    // fmt spells the double itself, the same on both builds.
    const double halfWay = (static_cast<double>(low) + static_cast<double>(high)) / 2;
    numbers.push_back(fmt::format("{:.{}g}", halfWay, 9 + static_cast<int>(Next() % 9)));
  }
  for (const std::string& number : numbers) PrintReadBack(FileWithNumber(number));
  return 0;
}
