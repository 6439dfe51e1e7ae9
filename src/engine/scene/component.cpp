/*
 * Passes a component's requests on to its world: routine calls go to the world's scheduler, while
 * enable and resume requests get there only when the component sits on a live object.
 */
#include "engine/scene/component.h"

#include "engine/routines/routine_scheduler.h"
#include "engine/world.h"

namespace engine {

Component::~Component() { lifetime_.End(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ && object_->IsLive()) world().EnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && awake_ && object_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
  World& w = world();
  return w.routines().Start(*this, std::move(routine), w.time().frameCount, w.time().time);
}

void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }

// Clears both step bits, the state a component also reaches once its empty base steps have run.
void Component::PauseUpdates() { frameSteps_ = 0; }

void Component::ResumeUpdates() {
  if (object_ && object_->IsLive()) world().ResumeUpdates(*this);
}

void Component::StopAllRoutines() { world().routines().StopAll(*this); }

}  // namespace engine
