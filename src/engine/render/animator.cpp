#include "engine/render/animator.h"

#include "engine/render/animation_clips.h"
#include "engine/world.h"

namespace engine {

void Animator::Play(const std::string& state) {
  if (state.empty() || state == current_) return;
  current_ = state;
  stateTime_ = 0.0;
  ResumeUpdates();
}

void Animator::Awake() {
  // A state asked for before the animator came alive wins over the default.
  if (current_.empty()) Play(defaultState_);
}

void Animator::Update() {
  if (!current_.empty()) stateTime_ += world().time().deltaTime;
  // A forest of standing trees would otherwise count thousands of idle clocks every frame.
  if (PoseAtRest(current_, stateTime_)) PauseUpdates();
}

void Animator::Register(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator").Field("defaultState", &Animator::defaultState_);
}

}  // namespace engine
