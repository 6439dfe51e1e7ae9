#include "engine/core/frame_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct DisplayCase {
  double hz;
  int frames;
  long expectedSteps;  // one second of display: 60 steps whatever the refresh rate
};

class FrameClockDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(FrameClockDisplay, RunsSixtyStepsPerSecondAtEveryRefreshRate) {
  const DisplayCase& c = GetParam();
  FrameClock clock;
  int most = 0;
  for (int i = 0; i < c.frames; ++i) most = std::max(most, clock.Advance(1.0 / c.hz));
  EXPECT_EQ(clock.steps(), c.expectedSteps);
  EXPECT_DOUBLE_EQ(clock.gameTime(), static_cast<double>(clock.steps()) / 60.0);
  // No frame bursts: a fast display runs at most one step per frame, a 30 Hz one two.
  EXPECT_LE(most, c.hz >= 60 ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameClockDisplay,
                         testing::Values(DisplayCase{30, 30, 60}, DisplayCase{60, 60, 60},
                                         DisplayCase{120, 120, 60}, DisplayCase{144, 144, 60}));

TEST(FrameClock, ALongStallRunsTheCapAndDropsTheBacklog) {
  FrameClock clock(1.0 / 60.0, 5);
  EXPECT_EQ(clock.Advance(3.0), 5);
  // The dropped seconds are not run later: the next normal frame runs one step.
  EXPECT_EQ(clock.Advance(1.0 / 60.0), 1);
  EXPECT_EQ(clock.steps(), 6);
}

TEST(FrameClock, IgnoresTimeThatRunsBackwardsOrIsNotANumber) {
  FrameClock clock;
  EXPECT_EQ(clock.Advance(-1.0), 0);
  EXPECT_EQ(clock.Advance(std::nan("")), 0);
  EXPECT_EQ(clock.Advance(1.0 / 60.0), 1);
}

TEST(FrameClock, ResetDropsAPartialStep) {
  FrameClock clock;
  EXPECT_EQ(clock.Advance(0.6 / 60.0), 0);
  clock.Reset();
  EXPECT_EQ(clock.Advance(0.6 / 60.0), 0);
  EXPECT_EQ(clock.Advance(0.6 / 60.0), 1);
}

}  // namespace
}  // namespace engine
