// Generated maps: the rules that keep or refuse a rated map, and a draw that is built into a scene
// which loads and comes out the same every time.
#include <gtest/gtest.h>

#include <string>

#include "map_generate.h"

namespace author {
namespace {

// Rates one order by hand. An empty bend or straight means that no such line completes the order,
// and an empty stranded that no first move cuts a house off.
OrderRating Order(int n, int par, std::optional<int> bend, std::optional<int> straight = {},
                  std::string stranded = "") {
  OrderRating o;
  o.order = n;
  o.par = par;
  o.oneBend = bend;
  o.straight = straight;
  o.strandedBy = std::move(stranded);
  return o;
}

TEST(GeneratedMaps, RefusalFollowsTheRules) {
  struct Case {
    const char* what;
    MapRating rating;
    std::string refusalHas;  // empty: kept
  };
  // An order counts once its one-bend cost reaches par plus a tenth, the limit included, and two
  // must count. For par 500 that is 550, so 549 falls short; for par 800 it is 880, so 900 counts.
  // In the straight-line and stranded cases the one-bend costs all pass, which leaves the rule
  // under test as the only ground for refusal.
  const Case cases[] = {
      {"two of three a tenth over par", {{}, {Order(1, 500, 550), Order(2, 800, 900), Order(3, 1000, 1000)}}, ""},
      {"no one-bend line counts as over par", {{}, {Order(1, 500, {}), Order(2, 800, {}), Order(3, 1000, 1000)}}, ""},
      {"only one over par", {{}, {Order(1, 500, 549), Order(2, 800, 900), Order(3, 1000, 1000)}}, "only 1 of 3"},
      {"straight line completes an order",
       {{}, {Order(1, 500, 900), Order(2, 800, 900, 800), Order(3, 1000, 2000)}},
       "order 2 is completed by a straight line"},
      {"a first move strands a house",
       {{}, {Order(1, 500, 900), Order(2, 800, 900), Order(3, 1000, 2000, {}, "House4 without a route")}},
       "order 3: House4 without a route"},
      {"unplayable", {{"the solver could not complete every order"}, {}}, "could not complete"},
      {"nothing played", {{}, {}}, "no orders"},
  };
  for (const Case& c : cases) {
    const std::string why = Refusal(c.rating);
    // Kept maps need a comparison of their own: a search for an empty text succeeds in any string
    // and would let a refusal through.
    if (c.refusalHas.empty())
      EXPECT_EQ(why, "") << c.what;
    else
      EXPECT_NE(why.find(c.refusalHas), std::string::npos) << c.what << ": " << why;
  }
}

// Runs without the solver, so it covers drawing, layout and scene but no ratings. An equal attempt
// number shows that the second run also passed over as many draws before it kept one.
TEST(GeneratedMaps, ADrawBuildsIntoASceneThatLoadsTheSameEveryTime) {
  GenerateOptions options;
  options.paths.contentDir = WF_CONTENT_DIR;
  options.solve = false;
  std::vector<std::string> refused;
  const auto first = GenerateMap(7, options, &refused);
  ASSERT_TRUE(first) << (refused.empty() ? "" : refused.back());
  const auto again = GenerateMap(7, options);
  ASSERT_TRUE(again);
  EXPECT_EQ(first->description, again->description);
  EXPECT_EQ(first->scene, again->scene);
  EXPECT_EQ(first->attempt, again->attempt);
  EXPECT_NE(first->scene.find("\"House4\""), std::string::npos);
}

}  // namespace
}  // namespace author
