// Prints the save files of a table of records, one file a line: built natively and with em++, the two
// outputs must be the same bytes (scripts/web-parity.sh compares them). The records' floats run over
// every exponent a float has, with random digits, and the values that stress the layout (integers,
// powers of ten, the smallest and largest floats, negative zero).
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "game/persistence/save_data.h"
#include "game/persistence/save_data_writer.h"

namespace {

// xorshift64: the same sequence on every platform.
std::uint64_t gState = 0x9E3779B97F4A7C15ull;
std::uint32_t Next() {
  gState ^= gState << 13;
  gState ^= gState >> 7;
  gState ^= gState << 17;
  return static_cast<std::uint32_t>(gState >> 16);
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
  }
  return 0;
}
