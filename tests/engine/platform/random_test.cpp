/*
 * Pins down the random generator: exact output for fixed seeds, the bounds of its integer and
 * float ranges, even spread, and repeatability. Every test seeds its own generator, so even the
 * statistical checks give the same result on each run. A change to the algorithm or to how draws
 * become ranges breaks the reference test first.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace engine {
namespace {

// Reference values of splitmix64-seeded xoshiro256**, computed apart from this code.
TEST(Random, AFixedSeedGivesTheReferenceSequence) {
  Random random(42);
  EXPECT_EQ(random.NextUInt64(), 0x15780b2e0c2ec716ull);
  EXPECT_EQ(random.NextUInt64(), 0x6104d9866d113a7eull);
  EXPECT_EQ(random.NextUInt64(), 0xae17533239e499a1ull);
  EXPECT_EQ(random.NextUInt64(), 0xecb8ad4703b360a1ull);

  // Reseeding starts the sequence over, so these come from the same raw values as above. The
  // numbers agree with scaling: 0x1578... is about 0.084 of the 64-bit range, giving 8 of 100, and
  // 0x6104... is about 0.379, giving 37.
  random.Seed(42);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(random.Range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{8, 37, 68, 92, 99, 76}));

  random.Seed(42);
  // The width of this range, 2^32 - 1, doesn't fit an int.
  EXPECT_EQ(random.Range(INT_MIN, INT_MAX), -1787294931);
  EXPECT_EQ(random.Range(INT_MIN, INT_MAX), -519775867);
  EXPECT_EQ(random.Range(INT_MIN, INT_MAX), 773280561);

  random.Seed(7);
  EXPECT_FLOAT_EQ(random.Value(), 0.7005764842033386f);
  EXPECT_FLOAT_EQ(random.Value(), 0.2787512242794037f);
  EXPECT_FLOAT_EQ(random.Value(), 0.8396275043487549f);
}

TEST(Random, IntegersStayInTheirHalfOpenRangeAndCoverIt) {
  struct Case {
    int min, maxExclusive;
  };
  Random random(1);
  for (Case c :
       {Case{0, 10}, Case{-5, 5}, Case{7, 8}, Case{INT_MAX - 3, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = random.Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      ++seen[v];
    }
    // With 2000 draws over at most ten values, each value must turn up; {7, 8} can give only 7.
    EXPECT_EQ(static_cast<long>(seen.size()), static_cast<long>(c.maxExclusive) - c.min) << c.min;
  }
  for (int i = 0; i < 2000; ++i) {
    int v = random.Range(INT_MIN, INT_MAX);
    // Only the upper bound is checked, as no int lies below INT_MIN.
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, WideRangesHaveNoModuloBias) {
  // Three quarters of the 32-bit values: taking the remainder would make the lowest third of the
  // range twice as likely as the rest (a half of the draws instead of a third).
  Random random(3);
  const int min = INT_MIN;
  const long long span = 3ll << 30;
  // 3 * 2^30 above INT_MIN is 1073741824, which fits an int; the sum is formed in long long.
  const int maxExclusive = static_cast<int>(min + span);
  int low = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i)
    if (static_cast<long long>(random.Range(min, maxExclusive)) - min < span / 3) ++low;
  // Chance moves this share by about 0.003, so 0.02 leaves ample room and still rejects the biased
  // 0.5.
  EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.02);
}

TEST(Random, FloatsStayInTheirClosedRange) {
  struct Case {
    float min, max;
  };
  Random random(5);
  // Float bounds may come in reverse, as in {2, -2}. The last range is 6e38 wide, more than a
  // float can hold, so a plain max - min would overflow.
  for (Case c :
       {Case{0.0f, 1.0f}, Case{-3.5f, 2.25f}, Case{0.1f, 0.7f}, Case{2.0f, -2.0f}, Case{-3.0e38f, 3.0e38f}}) {
    float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    float least = hi, most = lo;
    for (int i = 0; i < 5000; ++i) {
      float v = random.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      least = std::min(least, v);
      most = std::max(most, v);
    }
    EXPECT_LT(least, lo + (hi - lo) * 0.01f);
    EXPECT_GT(most, hi - (hi - lo) * 0.01f);
  }
  for (int i = 0; i < 5000; ++i) {
    float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(Random, EmptyRangesGiveTheirStart) {
  Random random(9);
  EXPECT_EQ(random.Range(5, 5), 5);
  // A reversed integer range counts as empty and gives its first argument, while a reversed float
  // range is drawn from.
  EXPECT_EQ(random.Range(5, 3), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ReseedingRepeatsTheSequence) {
  // The second generator starts from a different seed, so equal output shows that Seed replaces
  // the whole state.
  Random a(123), b(456);
  std::vector<std::uint64_t> first, again;
  for (int i = 0; i < 8; ++i) first.push_back(a.NextUInt64());
  b.Seed(123);
  for (int i = 0; i < 8; ++i) again.push_back(b.NextUInt64());
  EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace engine
