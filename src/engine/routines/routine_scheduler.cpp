#include "engine/routines/routine_scheduler.h"

#include <algorithm>

namespace engine {

void RoutineScheduler::Schedule(Entry& e, long frame, double gameTime) {
  Wait w = e.routine.wait();
  e.notBeforeFrame = frame + 1;
  e.notBeforeTime = w.seconds > 0.0 ? gameTime + w.seconds : 0.0;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, long frame, double gameTime) {
  if (!routine.valid()) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = ++lastId_;
  entry->owner = &owner;
  entry->routine = std::move(routine);
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  e.running = true;
  e.routine.Resume();
  e.running = false;
  if (e.routine.done()) e.stopped = true;
  if (!e.stopped) Schedule(e, frame, gameTime);
  RoutineId id = e.id;
  Collect();
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) e->stopped = true;
  Collect();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner) e->stopped = true;
  Collect();
}

void RoutineScheduler::Resume(long frame, double gameTime) {
  // Routines started during this step wait for the next frame; entries_ may grow while we walk it.
  ++resuming_;
  std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    if (e->stopped || e->running) continue;
    // A wait that is a whole number of frames ends on that frame despite rounding.
    if (frame < e->notBeforeFrame || gameTime + 1e-9 < e->notBeforeTime) continue;
    e->running = true;
    e->routine.Resume();
    e->running = false;
    if (e->routine.done()) e->stopped = true;
    if (!e->stopped) Schedule(*e, frame, gameTime);
  }
  --resuming_;
  Collect();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == id && !e->stopped; });
}

std::size_t RoutineScheduler::Count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; });
}

void RoutineScheduler::Collect() {
  // A routine that stops itself is destroyed only once its step has returned, and entries only
  // move once the routine step has walked them all.
  if (resuming_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

}  // namespace engine
