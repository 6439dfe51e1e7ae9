#include "game/persistence/float_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace game {
namespace {

// The text the file has always held: the standard library's shortest form, with ".0" on an integer.
std::string LibraryText(float value) {
  char buffer[64];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  std::string text(buffer, end);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// The text, after checking that nothing was written past the room the conversion may use.
std::string Text(float value) {
  char buffer[kFloatTextRoom + 8];
  std::memset(buffer, '#', sizeof buffer);
  char* end = WriteFloatText(buffer, value);
  for (std::size_t i = kFloatTextRoom; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << value;
  EXPECT_LE(end - buffer, kMaxFloatTextBytes) << value;
  return std::string(buffer, end);
}

TEST(FloatText, EachLayoutAndTheEdgesOfTheFastRange) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {1.0f, "1.0"},
      {-2.0f, "-2.0"},
      {2.31f, "2.31"},
      {0.9f, "0.9"},
      {0.09999993f, "0.09999993"},
      {-19.3489f, "-19.3489"},
      {1000.0f, "1000.0"},
      {123456.78f, "123456.78"},
      {12345678.0f, "12345678.0"},
      {100000.0f, "1e+05"},
      {1e7f, "1e+07"},
      {1.5e7f, "1.5e+07"},
      {0.001f, "0.001"},
      {0.0001f, "1e-04"},
      {0.00012345f, "0.00012345"},
      {1e-5f, "1e-05"},
      {0.0039062663f, "0.0039062663"},                    // the smallest exponent converted here
      {std::bit_cast<float>(0x3B800000u), "0.00390625"},  // a power of two: the interval is lopsided
      {8388607.5f, "8388607.5"},
      {16777215.0f, "16777215.0"},  // the largest exponent converted here
      {16777216.0f, "16777216.0"},  // beyond it: the library
      {7.0385307e-26f, "7.038531e-26"},
      {-1.17549435e-38f, "-1.1754944e-38"},
      {std::bit_cast<float>(1u), "1e-45"},
      {3.4028235e38f, "3.4028235e+38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.value), c.text);
    EXPECT_EQ(Text(c.value), LibraryText(c.value));
  }
}

// Every exponent of both signs, with random mantissas and the mantissas next to the powers of two and
// of ten, where the rounding interval's ends and the trimming of trailing digits go wrong first.
TEST(FloatText, AgreesWithTheStandardLibraryAcrossTheExponents) {
  std::mt19937 random(2026);
  std::vector<std::uint32_t> fractions = {0, 1, 2, 0x7FFFFE, 0x7FFFFF, 0x400000, 0x3FFFFF};
  for (float shortValue : {0.1f, 0.3f, 2.5f, 9.99f, 1234.5f}) {
    std::uint32_t f = std::bit_cast<std::uint32_t>(shortValue) & 0x7FFFFFu;
    fractions.insert(fractions.end(), {f - 1, f, f + 1});
  }
  int checked = 0;
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    std::vector<std::uint32_t> mantissas = fractions;
    for (int i = 0; i < 2000; ++i) mantissas.push_back(random() & 0x7FFFFFu);
    for (std::uint32_t sign : {0u, 1u}) {
      for (std::uint32_t fraction : mantissas) {
        float value = std::bit_cast<float>((sign << 31) | (exponent << 23) | fraction);
        ASSERT_EQ(Text(value), LibraryText(value)) << std::hex << std::bit_cast<std::uint32_t>(value);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 1000000);
}

// Every one of the 2^32 patterns (about four minutes on 15 cores of the sanitizer build). Run it after a
// change to the conversion: --gtest_also_run_disabled_tests --gtest_filter='*EveryFloat*'
TEST(FloatText, DISABLED_EveryFloatAgreesWithTheStandardLibrary) {
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::uint64_t> mismatches(threads, 0);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([t, threads, &mismatches] {
      char buffer[kFloatTextRoom];
      for (std::uint64_t bits = t; bits <= 0xFFFFFFFFu; bits += threads) {
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(value)) continue;
        char* end = WriteFloatText(buffer, value);
        if (std::string(buffer, end) != LibraryText(value)) ++mismatches[t];
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  for (std::uint64_t count : mismatches) EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace game
