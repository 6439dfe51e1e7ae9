/*
 * Plays a pooled particle effect above a pole when one process-wide pole event is raised, and
 * hides it when another is. Waking builds the pool and subscribes to both events. Spawning borrows
 * a free copy and records it under its pole; despawning looks up that record, then stops and
 * deactivates the copy. Deactivation is what gives the copy back, since the pool treats inactive
 * objects as free.
 */
#include "game/network/visuals/sparkles_pool.h"

#include "engine/registry/component_registry.h"
#include "engine/render/particle_system.h"
#include "game/network/electric_pole.h"
#include "game/network/object_pool.h"

namespace game {

SparklesPool::SparklesPool() = default;
SparklesPool::~SparklesPool() = default;

void SparklesPool::Awake() { Init(); }

void SparklesPool::OnDisable() {
  // Both events are process-wide and outlive the map.
  if (removedSubscription_) ElectricPole::LastPoleRemoved.Unsubscribe(removedSubscription_);
  if (placedSubscription_) ElectricPole::LastPolePlacedOnGround.Unsubscribe(placedSubscription_);
  // Zero stands for no subscription, so a repeated call unsubscribes nothing.
  removedSubscription_ = placedSubscription_ = 0;
}

void SparklesPool::Init() {
  // Spawning and despawning call this too, so the guard keeps the handlers from being subscribed
  // twice.
  if (_isInit) return;
  _isInit = true;
  // Without a template the pool stays empty and every spawn finds nothing to show.
  if (_sparklesPref)
    _sparklesPool =
        std::make_unique<ObjectPool<engine::ParticleSystem>>(_sparklesPref, &transform(), kDefaultPoolSize);
  _poleSparkles.clear();
  removedSubscription_ = ElectricPole::LastPoleRemoved.Subscribe(
      lifetime(), [this](ElectricPole* pole) { DespawnSparkle(pole); });
  placedSubscription_ = ElectricPole::LastPolePlacedOnGround.Subscribe(
      lifetime(), [this](ElectricPole* pole) { SpawnSparkles(pole); });
}

void SparklesPool::SpawnSparkles(ElectricPole* pole) {
  Init();
  if (!pole || !_sparklesPool) return;
  // One effect per pole: a pole planted again before its removal was seen keeps a single effect.
  DespawnSparkle(pole);
  engine::ParticleSystem* sparkle = _sparklesPool->GetFromPool();
  if (!sparkle) return;
  _activeSparkle = sparkle;
  // Must happen before the pool is asked again, or it would hand out this same copy for another
  // pole.
  sparkle->object().SetActive(true);
  sparkle->Stop();
  sparkle->transform().SetPosition(pole->transform().position() + engine::Vec3(0.0f, kSparkleHeight, 0.0f));
  sparkle->Play();
  _poleSparkles[pole] = sparkle;
}

void SparklesPool::DespawnSparkle(ElectricPole* pole) {
  Init();
  auto it = _poleSparkles.find(pole);
  if (it == _poleSparkles.end()) return;
  // Read before the erase, which invalidates the iterator.
  engine::ParticleSystem* sparkle = it->second;
  _poleSparkles.erase(it);
  sparkle->Stop();
  sparkle->object().SetActive(false);
}

engine::ParticleSystem* SparklesPool::SparkleOf(ElectricPole* pole) const {
  auto it = _poleSparkles.find(pole);
  return it == _poleSparkles.end() ? nullptr : it->second;
}

// Counts copies in use as well as free ones; 0 when no pool was built.
int SparklesPool::PoolSize() const {
  return _sparklesPool ? static_cast<int>(_sparklesPool->Copies().size()) : 0;
}

void SparklesPool::Register(engine::ComponentRegistry& registry) {
  registry.Register<SparklesPool>("SparklesPool").Field("_sparklesPref", &SparklesPool::_sparklesPref);
}

}  // namespace game
