#include "engine/render/animator.h"

#include "engine/world.h"

namespace engine {

void Animator::Play(const std::string& state) {
  if (state.empty() || state == current_) return;
  current_ = state;
  stateTime_ = 0.0;
}

void Animator::Awake() {
  // A state asked for before the animator came alive wins over the default.
  if (current_.empty()) Play(defaultState_);
}

void Animator::Update() {
  if (!current_.empty()) stateTime_ += world().time().deltaTime;
}

void Animator::Register(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator").Field("defaultState", &Animator::defaultState_);
}

}  // namespace engine
