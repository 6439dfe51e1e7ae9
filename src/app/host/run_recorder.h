#pragma once
// What records a run for tests and bug reports (the runner's trace): it starts before the world exists,
// so that everything the world reports from its first moment is kept, and stops before the world goes,
// so that the world's final unloading, which is no part of the run, is not.
namespace engine {
class World;
}

namespace host {

class RunRecorder {
 public:
  virtual ~RunRecorder() = default;
  /// Before the world is made.
  virtual void Start() = 0;
  /// The world exists (its frame count and time may stamp the records from now on).
  virtual void WorldReady(const engine::World& world) = 0;
  /// Before the world goes.
  virtual void Stop() = 0;
};

}  // namespace host
