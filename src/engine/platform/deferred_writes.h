#pragma once
// Writes to the data folder asked for while the world steps (a checkpoint, a preference) are done once,
// when the step ends: never inside the pointer handler or event chain that asked for them, and once
// however often they were asked for. Between steps (set-up, tests, tools) a write is done at once.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class DeferredWrites {
 public:
  /// What a request is known by: the address of something of the asker's (one write per key and step).
  using Key = const void*;

  /// Runs `write` when the current step ends, or at once outside a step. A key asked for again before
  /// then keeps the place of its first request and runs the latest `write`.
  void Request(Key key, std::function<void()> write);
  /// True when `key` waits for the end of the step.
  bool Pending(Key key) const;

  /// The world's frame loop: a step begins; requests wait from now on.
  void BeginStep() { inStep_ = true; }
  /// The step ends: the waiting writes run, in the order first asked for. A write asked for while they
  /// run runs at once.
  void EndStep();

 private:
  std::vector<std::pair<Key, std::function<void()>>> pending_;
  bool inStep_ = false;
};

}  // namespace engine
