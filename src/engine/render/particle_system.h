#pragma once
// A particle effect: the renderer emits while it plays.
#include "engine/registry/component_registry.h"
#include "engine/scene/component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  /// Starts emitting with its time at 0; nothing changes while it already plays.
  void Play();
  /// Stops emitting.
  void Stop();
  bool isPlaying() const { return playing_; }
  /// Seconds of game time since the last start.
  double time() const { return time_; }
  /// Scene field "playOnAwake" (default true): plays whenever it becomes enabled and active.
  bool playOnAwake() const { return playOnAwake_; }

  static void Register(ComponentRegistry& registry);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool playOnAwake_ = true;
  bool playing_ = false;
  double time_ = 0.0;
};

}  // namespace engine
