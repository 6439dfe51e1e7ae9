/*
 * Runs JsonMatches over a table of JSON pairs, pinning how far numbers may drift and that types,
 * array lengths and object keys must agree.
 */
#include "app/sim/expect_check.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using Json = nlohmann::json;

// Both sides are JSON text parsed in the test body, so a string value needs its own escaped
// quotes.
struct Match {
  const char* expected;
  const char* actual;
  bool matches;
};

class JsonMatchesCase : public ::testing::TestWithParam<Match> {};

TEST_P(JsonMatchesCase, ComparesNumbersWithinATenThousandth) {
  EXPECT_EQ(JsonMatches(Json::parse(GetParam().expected), Json::parse(GetParam().actual)), GetParam().matches)
      << GetParam().expected << " vs " << GetParam().actual;
}

// The tolerance grows with the value: 1 off 100000 (0.00001 of it) passes and 20 off (0.0002)
// fails, as does 0.01 off 12.5 (0.0008). An extra element or key in the actual value fails too, so
// this is no subset match.
INSTANTIATE_TEST_SUITE_P(Table, JsonMatchesCase,
                         ::testing::Values(Match{"5000", "5000", true}, Match{"12.5", "12.500001", true},
                                           Match{"12.5", "12.51", false}, Match{"100000", "100001", true},
                                           Match{"100000", "100020", false}, Match{"1", "\"1\"", false},
                                           Match{"[0, 1]", "[0, 1.00001]", true},
                                           Match{"[0, 1]", "[0, 1, 2]", false},
                                           Match{R"({"a": 1})", R"({"a": 1.0})", true},
                                           Match{R"({"a": 1})", R"({"a": 1, "b": 2})", false},
                                           Match{R"({"a": 1})", R"({"b": 1})", false},
                                           Match{"null", "null", true}, Match{"true", "1", false}));

}  // namespace
}  // namespace sim
