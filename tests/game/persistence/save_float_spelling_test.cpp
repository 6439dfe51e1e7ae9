// The save file spells floats exactly as std::to_chars(float) does (with ".0" on an integer), across
// every exponent, whichever library finds the digits.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/persistence/save_data_writer.h"

namespace game {
namespace {

std::string LibraryText(float value) {
  char buffer[64];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  std::string text(buffer, end);
  // A text with neither a point nor an exponent is a whole number and gets .0; 1e+10 has an
  // exponent and stays as it is.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string SaveText(float value) {
  // The 8 extra bytes stand guard behind the longest text allowed. They are filled with '#' and
  // must still hold it afterwards, which shows a write past the limit.
  char buffer[SaveDataWriter::kMaxFloatBytes + 8];
  std::fill(std::begin(buffer), std::end(buffer), '#');
  char* end = SaveDataWriter::WriteFloat(buffer, value);
  EXPECT_LE(end - buffer, SaveDataWriter::kMaxFloatBytes);
  for (char* c = buffer + SaveDataWriter::kMaxFloatBytes; c != std::end(buffer); ++c) EXPECT_EQ(*c, '#');
  return std::string(buffer, end);
}

TEST(SaveFloatSpelling, EachLayout) {
  // The shorter of the plain and the exponent form is used, and the plain one on a tie. 0.001 is
  // as long as 1e-03 and stays plain, while 1e-05 beats 0.00001. The .0 is added after that choice
  // and does not count.
  const std::vector<std::pair<float, const char*>> cases = {{0.0f, "0.0"},
                                                            {-0.0f, "-0.0"},
                                                            {1.0f, "1.0"},
                                                            {-2.5f, "-2.5"},
                                                            {0.001f, "0.001"},
                                                            {1e-5f, "1e-05"},
                                                            {123456.0f, "123456.0"},
                                                            {1e10f, "1e+10"},
                                                            {16777216.0f, "16777216.0"},
                                                            {3.4028235e38f, "3.4028235e+38"},
                                                            {1e-45f, "1e-45"},
                                                            {-1.17549435e-38f, "-1.1754944e-38"},
                                                            {0.3f, "0.3"},
                                                            {2.31f, "2.31"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(SaveText(value), text);
}

TEST(SaveFloatSpelling, AgreesWithTheStandardLibraryAcrossTheExponents) {
  std::mt19937 random(2026);
  // Fractions at the ends and the middle of the range, where carries and uneven gaps between
  // neighbouring floats occur.
  std::vector<std::uint32_t> fractions = {0, 1, 2, 0x7FFFFE, 0x7FFFFF, 0x400000, 0x3FFFFF};
  for (float shortValue : {0.1f, 0.3f, 2.5f, 9.99f, 1234.5f}) {
    // Takes the fraction of a number with a short decimal text and its two neighbours, which need
    // more digits.
    std::uint32_t f = std::bit_cast<std::uint32_t>(shortValue) & 0x7FFFFFu;
    fractions.insert(fractions.end(), {f - 1, f, f + 1});
  }
  // Exponent 0 covers zero and the subnormals; 255 is left out because it means infinity or NaN.
  // With 22 fixed and 400 random fractions and both signs, this checks 255 x 422 x 2 = 215220
  // floats.
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    std::vector<std::uint32_t> mantissas = fractions;
    for (int i = 0; i < 400; ++i) mantissas.push_back(random() & 0x7FFFFFu);
    for (std::uint32_t sign : {0u, 1u})
      for (std::uint32_t fraction : mantissas) {
        // Puts the float together from its parts: sign in bit 31, exponent in bits 23 to 30,
        // fraction below.
        float value = std::bit_cast<float>((sign << 31) | (exponent << 23) | fraction);
        ASSERT_EQ(SaveText(value), LibraryText(value)) << std::hex << std::bit_cast<std::uint32_t>(value);
      }
  }
}

}  // namespace
}  // namespace game
