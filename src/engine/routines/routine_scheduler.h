#pragma once
// Keeps the running routines and resumes them in the frame loop's routine step.
#include <memory>
#include <vector>

#include "engine/routines/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  /// Runs the first step at once; keeps the routine only if it is not finished.
  RoutineId Start(Component& owner, Routine routine, long frame, double gameTime);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  /// The routine step of a frame: resumes every routine whose wait is over, in start order.
  void Resume(long frame, double gameTime);
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const;

 private:
  struct Entry {
    RoutineId id = 0;
    const Component* owner = nullptr;
    Routine routine;
    long notBeforeFrame = 0;
    double notBeforeTime = 0.0;
    bool running = false;
    bool stopped = false;
  };
  void Schedule(Entry& e, long frame, double gameTime);
  void Collect();
  RoutineId lastId_ = 0;
  int resuming_ = 0;
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
