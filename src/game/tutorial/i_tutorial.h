#pragma once
// One tutorial lesson, run by a TutorialController in a fixed protocol: start condition and delay,
// start, a tick per frame, end condition, end.
#include <functional>

namespace game {

class ITutorial {
 public:
  /// A test without side effects, built once by the lesson over its own fields.
  using Condition = std::function<bool()>;

  virtual ~ITutorial() = default;
  /// True when the lesson's goal is reached.
  virtual const Condition& EndCondition() const = 0;
  /// True when the lesson may begin.
  virtual const Condition& StartCondition() const = 0;
  /// The least time between the end of the previous lesson and the start of this one, in seconds.
  virtual float Delay() const = 0;
  /// Shows the lesson: hand, caption, buttons, camera switch.
  virtual void StartTutorial() = 0;
  /// The lesson's work in one frame while it runs.
  virtual void Tick() = 0;
  /// Hides the lesson and leaves the scene in its after-lesson state; also skips a lesson never started.
  virtual void EndTutorial() = 0;
  /// True once the order flow has moved past the order this lesson belongs to before it could start:
  /// its start condition can never hold again, so the runner passes over it instead of waiting for ever.
  virtual bool IsOvertaken() const { return false; }
  /// The class name, for the state dump and for tests; a static string.
  virtual const char* Name() const = 0;
};

}  // namespace game
