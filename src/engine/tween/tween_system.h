#pragma once
// Value tweens of transforms: scale and punch-scale, killed on demand, gone once complete.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"

namespace engine {

class World;
class Transform;

/// Names one tween; 0 names none. Ids are never reused within a run.
using TweenId = std::uint64_t;

/// Tweens run in the frame loop after the after-all-frame steps, each advancing by the frame time.
/// A tween keeps a weak handle on its transform's object: once the object is destroyed the tween is
/// dropped without touching it. Tweens, kills and completions made while the tweens are advancing
/// (from a transform-change step) are safe; tweens made then first move on the next frame.
class TweenSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// Scales from the local scale it has now to `target` over `duration` seconds, easing out
  /// (quadratic: fast at first, slowing to a stop). A duration of 0 or less ends at the next update.
  TweenId ScaleTo(Transform& transform, Vec3 target, float duration);
  /// Swings the local scale around its present value by up to `punch`, about `vibrato` swings per
  /// second (at least half of one), with a linearly decaying amplitude; `elasticity` (0 to 1) is how far
  /// the swing goes past the start in the opposite direction. Ends exactly at the start scale.
  TweenId PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
  /// Stops a tween where it is; `complete` jumps to its end first. Unknown or finished ids: nothing.
  void Kill(TweenId id, bool complete = false);
  /// True from its creation until it completes, is killed or loses its object.
  bool IsPlaying(TweenId id) const;
  /// The tweens playing.
  std::size_t Count() const;

  /// Frame loop: advances every tween by `deltaTime` seconds; a tween whose object is gone is dropped.
  void Update(double deltaTime);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
