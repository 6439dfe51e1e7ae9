/*
 * Tests the function that turns a decimal text into the nearest float. The C library's strtof
 * serves as the yardstick for chosen and random texts, and the save writer supplies spellings
 * whose float is already known. Results are compared by their bits. The random tests draw from one
 * shared generator state, so the values a test sees depend on what was drawn before it.
 */
#include "game/persistence/save_float_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/persistence/save_data_writer.h"

namespace game {
namespace {

// A fixed start makes the sequence repeatable. It must not be 0, because shifting and xoring a
// zero state yields 0 for ever.
std::uint64_t gState = 0x2545F4914F6CDD1Dull;
std::uint32_t Next() {
  gState ^= gState << 13;
  gState ^= gState >> 7;
  gState ^= gState << 17;
  return static_cast<std::uint32_t>(gState >> 16);
}

std::uint32_t BitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The same float, bit for bit (so -0.0 and 0.0 differ), as the C library rounds the text.
void ExpectAsStrtof(const std::string& text) {
  // ASSERT leaves this helper but not the test that called it, so a caller with a long loop must
  // look for failures itself.
  std::optional<float> read = NearestFloat(text);
  ASSERT_TRUE(read) << text;
  EXPECT_EQ(BitsOf(*read), BitsOf(std::strtof(text.c_str(), nullptr))) << text;
}

TEST(SaveFloatReading, RoundsTheDecimalOnceAsStrtofDoes) {
  // 16777217 lies half-way between two floats and goes to the even one, 16777216.
  // 1.0000000596046447753906251 is just above such a point and must round up, but a double drops
  // its last digit and would then round down to 1. 7e-46 is just under half the smallest subnormal
  // and gives 0. 1e39 gives infinity, not a refusal.
  const std::vector<std::string> texts = {
      "0",
      "-0",
      "0.0",
      "-0.0",
      "0e999",
      "1",
      "0.8",
      "2.31",
      "-12345678.0",
      "16777217",
      "16777219",
      "33554435",
      "1e-45",
      "7e-46",
      "1e-46",
      "1.17549435e-38",
      "3.4028235e+38",
      "3.4028236e38",
      "1e39",
      "7.038531e-26",  // through a double first, this lands on the neighbouring float
      "1.000000059604644775390625",
      "1.0000000596046447753906251",
      "0.1000000000000000055511151231257827",
      "123456789012345678901234567890",
      "1" + std::string(300, '0'),
      "0." + std::string(400, '0') + "1",
      "9007199254740993",
      "4.5e15",
      "1e22",
      "1e23",
      "1e-22",
      "1e-23"};
  for (const std::string& text : texts) ExpectAsStrtof(text);
}

TEST(SaveFloatReading, ReadsBackEveryFloatTheWriterSpells) {
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t bits = Next() ^ (Next() << 16);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    char text[SaveDataWriter::kMaxFloatBytes];
    // WriteFloat returns the end of what it wrote, and the string is made from that range, so no
    // terminating zero is needed.
    const std::string spelled(text, SaveDataWriter::WriteFloat(text, value));
    std::optional<float> read = NearestFloat(spelled);
    ASSERT_TRUE(read) << spelled;
    ASSERT_EQ(BitsOf(*read), bits) << spelled;
  }
}

// Decimals with up to 17 digits next to the points half-way between two floats, where a double's
// rounding and a float's can part.
TEST(SaveFloatReading, AgreesWithStrtofNextToTheHalfWayPoints) {
  for (int i = 0; i < 100000; ++i) {
    // Patterns below 0x7F000000 are positive and finite, and so is the next float up. Their
    // half-way point fits a double exactly.
    const auto bits = static_cast<std::uint32_t>(Next() % 0x7F000000u);
    float low;
    std::memcpy(&low, &bits, sizeof low);
    const float high = std::nextafter(low, std::numeric_limits<float>::infinity());
    const double halfWay = (static_cast<double>(low) + static_cast<double>(high)) / 2;
    char text[64];
    // Prints 9 to 17 significant digits, so the text lands on the half-way point or slightly to
    // either side of it.
    std::snprintf(text, sizeof text, "%.*g", 9 + static_cast<int>(Next() % 9), halfWay);
    ExpectAsStrtof(text);
    // Ends the test at the first mismatch instead of reporting up to 100000 of them.
    if (HasFailure()) return;
  }
}

TEST(SaveFloatReading, RefusesNumbersBeyondDoubleRange) {
  for (const char* text : {"1e400", "-1e400", "1e309"}) EXPECT_FALSE(NearestFloat(text)) << text;
  EXPECT_FALSE(NearestFloat("1" + std::string(400, '0')));
  // 1e308 is far beyond float but still within double, so it is accepted.
  EXPECT_TRUE(NearestFloat("1e308"));
}

}  // namespace
}  // namespace game
