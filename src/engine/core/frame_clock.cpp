#include "engine/core/frame_clock.h"

#include <cmath>

namespace engine {

namespace {
// Display intervals are measured, so a 60 Hz frame may read as 16.66 ms rather than 16.67 ms; without
// this slack such a display would skip a step now and then and run two the frame after.
constexpr double kJitterShare = 1e-3;
}  // namespace

FrameClock::FrameClock(double step, int maxSteps)
    : step_(step > 0.0 ? step : 1.0 / 60.0), maxSteps_(maxSteps > 0 ? maxSteps : 1) {}

int FrameClock::Advance(double elapsedSeconds) {
  if (!std::isfinite(elapsedSeconds) || elapsedSeconds < 0.0) elapsedSeconds = 0.0;
  accumulated_ += elapsedSeconds;
  int n = 0;
  while (accumulated_ + step_ * kJitterShare >= step_ && n < maxSteps_) {
    accumulated_ -= step_;
    ++n;
  }
  if (accumulated_ < 0.0) accumulated_ = 0.0;
  // A stall longer than the cap: the rest of the backlog is dropped, not run later.
  if (n == maxSteps_ && accumulated_ >= step_) accumulated_ = 0.0;
  steps_ += n;
  return n;
}

}  // namespace engine
