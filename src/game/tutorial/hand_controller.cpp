/*
 * Drives the pointing hand through two transforms: the component's own, which is placed at a goal
 * or eased after the camera, and the world hand's, which a coroutine walks along way points. Init
 * finds the animator of each face once and starts with the world face showing; Awake, Play and
 * HoverOverButton each call it, so whichever comes first does the set-up. The state setters go
 * through Play, which picks the face.
 */
#include "game/tutorial/hand_controller.h"

#include <algorithm>

#include "engine/registry/component_registry.h"
#include "engine/render/animator.h"
#include "engine/world.h"
#include "game/common/string_container.h"
#include "game/tutorial/hand_mount.h"

namespace game {
namespace {

// Turns a rate per second into this frame's share of a gap. At rate 5 a 0.02 s frame gives 0.1; a
// 0.5 s frame would give 2.5 and is clamped to 1, so a long frame lands on the goal and does not
// overshoot it.
float FrameShare(const engine::World& world, float rate) {
  return std::clamp(static_cast<float>(world.time().deltaTime) * rate, 0.0f, 1.0f);
}

}  // namespace

void HandController::Awake() { Init(); }

void HandController::Init() {
  if (_isInit) return;
  _isInit = true;
  _idleAnim = StringContainer::HandIdleAnimName;
  _makeCableAnim = StringContainer::HandMakeCableAnim;
  _chainsawAnim = StringContainer::HandChainsawAnim;
  _fingerScaleAnim = StringContainer::HandFingerScaleAnim;
  _moveAroundAnim = StringContainer::HandMoveAroundAnimName;
  // Either face may be hidden when the hand is set up: look below inactive objects too.
  if (_worldHand)
    _worldAnimator =
        engine::Handle<engine::Animator>(_worldHand->GetComponentInChildren<engine::Animator>(true));
  if (_uiHandMount)
    _uiAnimator = engine::Handle<engine::Animator>(
        _uiHandMount->object().GetComponentInChildren<engine::Animator>(true));
  _offset = engine::Vec3(0.0f, 3.0f, 0.0f);
  _camOffset = engine::Vec3(0.0f, -6.0f, 20.0f);
  StopHover();
}

// A face without an animator is skipped silently, so callers need not check which faces the scene
// has set.
void HandController::Play(bool world, const std::string& state) {
  Init();
  if (engine::Animator* animator = world ? _worldAnimator.get() : _uiAnimator.get()) animator->Play(state);
}

void HandController::SetIdleState(bool world) { Play(world, _idleAnim); }
void HandController::SetMoveAroundState() { Play(true, _moveAroundAnim); }
void HandController::SetMakeCableState(bool world) { Play(world, _makeCableAnim); }
void HandController::SetChainsawState(bool world) { Play(world, _chainsawAnim); }
void HandController::SetFingerScaleState(bool world) { Play(world, _fingerScaleAnim); }

// Works before Init as well, because the field initialiser gives the offset the same value. With
// the offset, a goal of (10, 0, 5) puts the hand at (10, 3, 5).
void HandController::SetNewGoalPosition(engine::Vec3 goalPosition, bool applyOffset) {
  transform().SetPosition(applyOffset ? goalPosition + _offset : goalPosition);
}

void HandController::HoverOverButton(engine::Object* button) {
  // Must come first: Init ends in StopHover, so a set-up run later, from Awake for instance, would
  // hide the screen hand again.
  Init();
  if (_uiHandMount) _uiHandMount->object().SetActive(true);
  SetChainsawState(false);
  if (_uiHandMount) _uiHandMount->SetPosition(button);
  if (_worldHand) _worldHand->SetActive(false);
}

void HandController::StopHover() {
  if (_uiHandMount) _uiHandMount->object().SetActive(false);
  if (_worldHand) _worldHand->SetActive(true);
}

void HandController::FollowCamera(bool value) {
  // Jumps to the goal first, so the hand does not glide in from its last place. Switching off
  // leaves it where it is.
  if (value && _cameraMount) SetNewGoalPosition(_cameraMount->position() + _camOffset, false);
  _followCamera = value;
}

void HandController::LateUpdate() {
  if (!_followCamera || !_cameraMount) return;
  const engine::Vec3 goal = _cameraMount->position() + _camOffset;
  const engine::Vec3 at = transform().position();
  transform().SetPosition(at + (goal - at) * FrameShare(world(), kFollowRate));
}

void HandController::MoveBetweenPoints(const std::vector<engine::Transform*>& wayPoints) {
  std::vector<engine::Handle<engine::Object>> points;
  points.reserve(wayPoints.size());
  // A null way point becomes an empty handle, which ends the walk when its turn comes.
  for (engine::Transform* t : wayPoints) points.emplace_back(t ? &t->object() : nullptr);
  StartRoutine(MoveBetweenPointsCoroutine(std::move(points)));
}

void HandController::StopMoveBetweenPoints() {
  StopAllRoutines();
  if (_worldHand) _worldHand->transform().SetLocalPosition(engine::Vec3(0.0f));
}

// The points are taken by value because the coroutine outlives the call that started it; a
// reference to the caller's vector would dangle after the first suspension.
engine::Routine HandController::MoveBetweenPointsCoroutine(
    std::vector<engine::Handle<engine::Object>> points) {
  if (points.empty() || !_worldHand) co_return;
  const std::size_t count = points.size();
  engine::Transform& hand = _worldHand->transform();
  for (;;) {
    engine::Object* first = points[0].get();
    if (!first) co_return;
    hand.SetPosition(first->transform().position());
    for (std::size_t i = 0; i + 1 < count; ++i) {
      for (;;) {
        // Read afresh every frame: a way point that moves is followed.
        engine::Object* next = points[i + 1].get();
        if (!next) co_return;
        const engine::Vec3 target = next->transform().position();
        const engine::Vec3 at = hand.position();
        // Each step covers only a share of what is left, so the hand nears the target without
        // quite reaching it; the tolerance is what lets the walk go on to the next point.
        if (glm::distance(at, target) <= kArrivalDistance) break;
        hand.SetPosition(at + (target - at) * FrameShare(world(), kWalkRate));
        co_yield engine::Wait::NextFrame();
      }
    }
    // Also keeps the endless loop from blocking the frame: with a single way point the inner loops
    // never yield, and this is the only suspension.
    co_yield engine::Wait::Seconds(kLapPause);
  }
}

void HandController::Register(engine::ComponentRegistry& registry) {
  // None of these fields is marked required, hence the null checks before each use.
  registry.Register<HandController>("HandController")
      .Field("_cameraMount", &HandController::_cameraMount)
      .Field("_worldHand", &HandController::_worldHand)
      .Field("_uiHandMount", &HandController::_uiHandMount);
}

}  // namespace game
