// A broken invariant is reported with its message and place; debug builds stop there.
#include "engine/core/programmer_error.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgrammerError, AHoldingConditionPassesAndABrokenOneStopsADebugBuildWithItsMessage) {
  EXPECT_TRUE(WF_EXPECT(1 + 1 == 2, "arithmetic holds"));
#ifndef NDEBUG
  EXPECT_DEATH(static_cast<void>(WF_EXPECT(false, "a pole is set up by its pool")),
               "programmer_error_test.cpp:[0-9]+: programmer error: a pole is set up by its pool");
#else
  EXPECT_FALSE(WF_EXPECT(false, "a pole is set up by its pool"));
#endif
}

}  // namespace
