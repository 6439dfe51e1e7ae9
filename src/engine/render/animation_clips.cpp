#include "engine/render/animation_clips.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kTau = 6.2831853f;
constexpr float kTreeFallSeconds = 1.0f;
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

namespace {

// [SECTION] Clips: each is a pose as a function of the state's time.

AnimationPose TreeFall(double seconds) {
  // The crown tips over about its foot, faster and faster, in one second, and stays down.
  AnimationPose pose;
  float s = std::clamp(static_cast<float>(seconds) / kTreeFallSeconds, 0.0f, 1.0f);
  pose.eulerDegrees = Vec3(0.0f, 0.0f, -85.0f * s * s);
  pose.scale = Vec3(1.0f - 0.25f * s * s);
  return pose;
}

AnimationPose MoveAround(double seconds) {
  // A swipe across the ground ahead of the view, side to side, two seconds a sweep. The hand is
  // anchored to the camera mount, high above the map; the clip reaches down to just above the ground
  // in front of the view, where the player's finger lands, and shows the hand larger there so that it
  // reads from that far away.
  AnimationPose pose;
  pose.offset = Vec3(4.0f * Sin(kTau * Phase(seconds, 2.0)), kSwipeReachDown, kSwipeReachAhead);
  pose.scale = Vec3(kSwipeHandScale);
  return pose;
}

AnimationPose MakeCable(double seconds) {
  // A press into the station and a pull away from it.
  AnimationPose pose;
  float press = Press(Phase(seconds, 1.4));
  pose.offset = Vec3(0.0f, -0.5f * press, 0.0f);
  pose.scale = Vec3(1.0f - 0.1f * press);
  return pose;
}

AnimationPose Chainsaw(double seconds) {
  // Quick taps with a saw-like rock.
  AnimationPose pose;
  float phase = Phase(seconds, 0.8);
  pose.offset = Vec3(0.0f, -0.35f * Press(phase), 0.0f);
  pose.eulerDegrees = Vec3(0.0f, 0.0f, 12.0f * Sin(kTau * phase * 2.0f));
  return pose;
}

AnimationPose FingerScale(double seconds) {
  // Two fingers opening and closing, on the ground ahead of the view like the swipe.
  AnimationPose pose;
  float s = 0.5f - 0.5f * Cos(kTau * Phase(seconds, 1.6));
  pose.offset = Vec3(0.0f, kSwipeReachDown, kSwipeReachAhead);
  pose.scale = kSwipeHandScale * Vec3(0.85f + 0.35f * s, 1.0f, 1.0f);
  return pose;
}

struct Clip {
  const char* state;
  AnimationPose (*pose)(double seconds);
  // Seconds after which the pose stays as it is (compared as the clip reads its time, in float);
  // a looping clip never comes to rest.
  float restsAfter;
};

constexpr float kLoops = std::numeric_limits<float>::infinity();

// "Idle", and every name missing here, is the identity at every time.
constexpr Clip kClips[] = {
    {"TreeFall", TreeFall, kTreeFallSeconds}, {"MoveAround", MoveAround, kLoops},
    {"MakeCable", MakeCable, kLoops},         {"Chainsaw", Chainsaw, kLoops},
    {"FingerScale", FingerScale, kLoops},
};

const Clip* ClipOf(const std::string& state) {
  for (const Clip& clip : kClips)
    if (state == clip.state) return &clip;
  return nullptr;
}

}  // namespace

AnimationPose PoseOf(const std::string& state, double seconds) {
  const Clip* clip = ClipOf(state);
  if (!clip) return AnimationPose{};
  AnimationPose pose = clip->pose(seconds);
  pose.identity = false;
  return pose;
}

bool PoseAtRest(const std::string& state, double seconds) {
  const Clip* clip = ClipOf(state);
  return !clip || static_cast<float>(seconds) >= clip->restsAfter;
}

}  // namespace engine
