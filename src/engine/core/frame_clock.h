#pragma once
// The front-ends' clock: turns the display's frames into fixed game steps.
//
// The game always steps at a fixed frame time (1/60 s), however fast the display refreshes: a 120 Hz
// screen runs a step on every other frame, a 30 Hz one two steps per frame, and a frame that stalled
// (a tab in the background, a debugger) runs at most `maxSteps` steps and drops the rest of the backlog,
// so the game never races to catch up.

namespace engine {

class FrameClock {
 public:
  /// `step`: seconds of game time per step; `maxSteps`: the most steps one displayed frame may run.
  explicit FrameClock(double step = 1.0 / 60.0, int maxSteps = 5);

  /// Adds the real seconds since the last displayed frame and returns how many steps to run now.
  /// Negative or non-finite elapsed times count as zero.
  int Advance(double elapsedSeconds);

  /// Drops the backlog (after a pause, so that resuming does not run a burst of steps).
  void Reset() { accumulated_ = 0.0; }

  double step() const { return step_; }
  /// Steps handed out so far; game time is steps() x step().
  long steps() const { return steps_; }
  double gameTime() const { return static_cast<double>(steps_) * step_; }
  /// How far the display stands into the next step, 0..1 (for drawing between two steps).
  double alpha() const { return accumulated_ / step_; }

 private:
  double step_;
  int maxSteps_;
  double accumulated_ = 0.0;
  long steps_ = 0;
};

}  // namespace engine
