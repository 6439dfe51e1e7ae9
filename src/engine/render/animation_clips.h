#pragma once
// The motion behind the animation state names of the content: each clip is a pose, a function of the
// state's time, applied to the animated object on top of its own transform when a frame is drawn. The
// game only switches states; nothing here changes the scene.
#include <string>

#include "engine/core/math.h"

namespace engine {

/// An offset, a turn and a scale in the animated object's local space (world units, degrees).
struct AnimationPose {
  Vec3 offset{0.0f};
  Vec3 eulerDegrees{0.0f};
  Vec3 scale{1.0f};
  bool identity = true;

  Mat4 Matrix() const;
};

/// The pose of `state` after `seconds` of play; the identity for states without motion and for names
/// no clip knows.
AnimationPose PoseOf(const std::string& state, double seconds);

/// True when the pose of `state` no longer changes from `seconds` on (states without motion always;
/// "TreeFall" once the crown is down): an animator then stops counting its time.
bool PoseAtRest(const std::string& state, double seconds);

}  // namespace engine
