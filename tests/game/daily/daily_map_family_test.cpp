// The daily family: a seed always gives the same description, byte for byte (pinned by a digest, so a
// build whose arithmetic differs fails here), other seeds and draws give other maps, and each calendar
// day has a seed of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/daily/daily_map_family.h"

namespace game {
namespace {

std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

TEST(DailyMapFamily, SeedsGiveTheSameBytesEveryTime) {
  struct Case {
    std::uint64_t seed;
    int attempt;
    std::uint64_t digest;
  };
  const Case cases[] = {
      {1, 0, 0xea4bc8a480ac4eebull},
      {1, 1, 0x0db9829691a4676aull},
      {20270104, 0, 0xb6b09102228831adull},
      {~0ull, 3, 0xdc868bc09b2a4fcdull},
  };
  for (const Case& c : cases) {
    const std::string text = DailyMapDescription(c.seed, c.attempt);
    EXPECT_EQ(text, DailyMapDescription(c.seed, c.attempt));
    EXPECT_EQ(Fnv1a(text), c.digest) << "seed " << c.seed << " draw " << c.attempt << ":\n" << text;
  }
}

TEST(DailyMapFamily, DescriptionsHoldTheLoopMapsGeography) {
  std::set<std::string> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    const std::string text = DailyMapDescription(seed);
    seen.insert(text);
    const auto d = nlohmann::json::parse(text);
    EXPECT_EQ(d["mapIndex"], kDailyMapIndex);
    EXPECT_EQ(d["stations"].size(), 2u);
    ASSERT_EQ(d["houses"].size(), 4u);
    ASSERT_EQ(d["orders"].size(), 3u);
    EXPECT_EQ(d["rivers"].size(), 2u);
    EXPECT_GE(d["forests"].size(), 6u);
    const double edge = kDailyGroundSize / 2.0;
    for (const char* key : {"stations", "houses", "rocks"})
      for (const auto& o : d[key])
        for (int axis : {0, 1}) EXPECT_LT(std::abs(o["at"][axis].get<double>()), edge) << text;
    for (const auto& o : d["orders"]) EXPECT_GE(o["reward"].get<int>(), 500);
    // Numbers are whole tenths: nothing of a float's rounding reaches the text.
    for (const auto& f : d["forests"])
      for (const char* key : {"min", "max"})
        for (int axis : {0, 1}) {
          const double v = f[key][axis].get<double>() * 10.0;
          EXPECT_DOUBLE_EQ(v, std::round(v)) << text;
        }
  }
  EXPECT_EQ(seen.size(), 40u);
  EXPECT_NE(DailyMapDescription(5, 0), DailyMapDescription(5, 1));
}

TEST(DailyMapFamily, EveryDayHasItsOwnSeed) {
  EXPECT_EQ(DailySeed(2027, 1, 4), DailySeed(2027, 1, 4));
  std::set<std::uint64_t> seeds;
  // Across two year ends and a leap day: 2028-02-29 is a day of its own, not 2028-03-01.
  for (int y : {2027, 2028})
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= (m == 2 ? (y == 2028 ? 29 : 28) : (m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31));
           ++d)
        seeds.insert(DailySeed(y, m, d));
  EXPECT_EQ(seeds.size(), 365u + 366u);
  EXPECT_EQ(DailySeed(2028, 3, 0), DailySeed(2028, 2, 29));  // a day before the first is the day before
}

}  // namespace
}  // namespace game
