#include "engine/render/particle_system.h"

#include "engine/world.h"

namespace engine {

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0.0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::OnEnable() {
  if (playOnAwake_) Play();
}

// An effect whose object is switched off shows nothing, so it comes back stopped (or freshly started).
void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Update() {
  if (playing_) time_ += world().time().deltaTime;
}

void ParticleSystem::Register(ComponentRegistry& registry) {
  registry.Register<ParticleSystem>("ParticleSystem").Field("playOnAwake", &ParticleSystem::playOnAwake_);
}

}  // namespace engine
