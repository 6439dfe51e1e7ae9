#include "engine/render/animation_clips.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTau = 6.2831853f;
// Where the swiping and pinching hand's fingertip sits below and ahead of its anchor (the camera mount's
// offset of six units down and twenty ahead, with the mount 28 units above the ground), and how much larger
// it is drawn there.
constexpr float kSwipeReachDown = -19.5f;
constexpr float kSwipeReachAhead = 2.0f;
constexpr float kSwipeHandScale = 2.2f;

float Phase(double seconds, double period) {
  double p = std::fmod(seconds, period) / period;
  return static_cast<float>(p < 0.0 ? p + 1.0 : p);
}

// 0 -> 1 -> 0 over one period, holding at 1 in the middle: a press and its release.
float Press(float phase) {
  if (phase < 0.2f) return phase / 0.2f;
  if (phase < 0.6f) return 1.0f;
  if (phase < 0.8f) return 1.0f - (phase - 0.6f) / 0.2f;
  return 0.0f;
}
}  // namespace

Mat4 AnimationPose::Matrix() const {
  return glm::translate(Mat4(1.0f), offset) * glm::toMat4(QuatFromEulerDegrees(eulerDegrees)) *
         glm::scale(Mat4(1.0f), scale);
}

AnimationPose PoseOf(const std::string& state, double seconds) {
  AnimationPose pose;
  float t = static_cast<float>(seconds);
  if (state == "TreeFall") {
    // The crown tips over about its foot, faster and faster, in one second, and stays down.
    float s = std::clamp(t / 1.0f, 0.0f, 1.0f);
    pose.eulerDegrees = Vec3(0.0f, 0.0f, -85.0f * s * s);
    pose.scale = Vec3(1.0f - 0.25f * s * s);
  } else if (state == "MoveAround") {
    // A swipe across the ground ahead of the view, side to side, two seconds a sweep. The hand is
    // anchored to the camera mount, high above the map; the clip reaches down to just above the ground
    // in front of the view, where the player's finger lands, and shows the hand larger there so that it
    // reads from that far away.
    pose.offset = Vec3(4.0f * Sin(kTau * Phase(seconds, 2.0)), kSwipeReachDown, kSwipeReachAhead);
    pose.scale = Vec3(kSwipeHandScale);
  } else if (state == "MakeCable") {
    // A press into the station and a pull away from it.
    float press = Press(Phase(seconds, 1.4));
    pose.offset = Vec3(0.0f, -0.5f * press, 0.0f);
    pose.scale = Vec3(1.0f - 0.1f * press);
  } else if (state == "Chainsaw") {
    // Quick taps with a saw-like rock.
    float phase = Phase(seconds, 0.8);
    pose.offset = Vec3(0.0f, -0.35f * Press(phase), 0.0f);
    pose.eulerDegrees = Vec3(0.0f, 0.0f, 12.0f * Sin(kTau * phase * 2.0f));
  } else if (state == "FingerScale") {
    // Two fingers opening and closing, on the ground ahead of the view like the swipe.
    float s = 0.5f - 0.5f * Cos(kTau * Phase(seconds, 1.6));
    pose.offset = Vec3(0.0f, kSwipeReachDown, kSwipeReachAhead);
    pose.scale = kSwipeHandScale * Vec3(0.85f + 0.35f * s, 1.0f, 1.0f);
  } else if (state == "Idle") {
    return pose;
  } else {
    return pose;
  }
  pose.identity = false;
  return pose;
}

}  // namespace engine
