#pragma once
// Value tweens of transforms: scale and punch-scale, killed on demand, gone once complete.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"

namespace engine {

class World;
class Transform;

using TweenId = std::uint64_t;

class TweenSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem();

  /// Scales from the current scale to `target` over `duration` seconds (ease out).
  TweenId ScaleTo(Transform& transform, Vec3 target, float duration);
  /// Adds `punch` to the scale and springs back to the start scale over `duration` seconds.
  TweenId PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  /// Stops a tween where it is; `complete` jumps to its end first.
  void Kill(TweenId id, bool complete = false);
  bool IsPlaying(TweenId id) const;
  std::size_t Count() const;

  /// Frame loop: advances every tween; a tween whose transform is gone is dropped.
  void Update(double deltaTime);

 private:
  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
