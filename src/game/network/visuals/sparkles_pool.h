#pragma once
// Sparkle effects over the last poles of chains planted on the ground, from a pool of copies.
#include <map>
#include <memory>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
class ParticleSystem;
}  // namespace engine

namespace game {

class ElectricPole;
template <class T>
class ObjectPool;

class SparklesPool : public engine::Component {
 public:
  /// Effects made at set-up; more are made one at a time when every copy is in use.
  static constexpr int kDefaultPoolSize = 5;
  /// Height of an effect above its pole's world position, in world units.
  static constexpr float kSparkleHeight = 3.0f;

  SparklesPool();
  ~SparklesPool() override;

  /// Shows an effect over `pole` (not owned); handler of ElectricPole::LastPolePlacedOnGround.
  void SpawnSparkles(ElectricPole* pole);
  /// Stops and hides the effect over `pole`, if it has one; handler of ElectricPole::LastPoleRemoved.
  void DespawnSparkle(ElectricPole* pole);

  /// The effect shown over `pole`, or null (owned by the pool's object).
  engine::ParticleSystem* SparkleOf(ElectricPole* pole) const;
  /// Effects made so far (in use or free); 0 before set-up.
  int PoolSize() const;

  /// Registers "SparklesPool" and its scene field "_sparklesPref".
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Init();

  engine::ParticleSystem* _sparklesPref = nullptr;
  std::unique_ptr<ObjectPool<engine::ParticleSystem>> _sparklesPool;
  engine::ParticleSystem* _activeSparkle = nullptr;
  bool _isInit = false;
  std::map<ElectricPole*, engine::ParticleSystem*> _poleSparkles;
  engine::SubscriptionId removedSubscription_ = 0;
  engine::SubscriptionId placedSubscription_ = 0;
};

}  // namespace game
