/*
 * Swings the object between two local positions, _range above and below where it started. Each
 * frame covers a curve-shaped share of the distance still left.
 */
#include "game/ui/sign_hover.h"

#include <algorithm>
#include <cmath>

#include "engine/registry/component_registry.h"
#include "engine/world.h"

namespace game {

void SignHover::Awake() {
  const engine::Vec3 start = transform().localPosition();
  _upPos = start + engine::Vec3(0.0f, _range, 0.0f);
  _downPos = start - engine::Vec3(0.0f, _range, 0.0f);
  _lerpVal = static_cast<float>(_speed) * kSpeedFactor;
  // _isGoingUp starts false, so the first swing goes up.
  SwitchGoal();
}

void SignHover::SwitchGoal() {
  _goalPos = _isGoingUp ? _downPos : _upPos;
  _isGoingUp = !_isGoingUp;
  _curvePoint = kCurveStart;
}

void SignHover::Update() {
  const float frameTime = static_cast<float>(world().time().deltaTime);
  // At speed 20 the rate is 1 per second, so a 0.1 s frame gives 0.1 and moves the curve point
  // from 0.2 to 0.28. The clamp stops a long frame from carrying it past 1.
  const float f = std::clamp(_lerpVal * frameTime, 0.0f, 1.0f);
  _curvePoint += (1.0f - _curvePoint) * f;
  const float share = std::clamp(_curve.Evaluate(_curvePoint), 0.0f, 1.0f);
  const engine::Vec3 position = glm::mix(transform().localPosition(), _goalPos, share);
  transform().SetLocalPosition(position);
  // Covering a share of the rest can leave a small gap, hence a threshold and not equality.
  if (std::abs(position.y - _goalPos.y) <= kTurnDistance) SwitchGoal();
}

void SignHover::Register(engine::ComponentRegistry& registry) {
  registry.Register<SignHover>("SignHover")
      .Field("_range", &SignHover::_range)
      .Field("_speed", &SignHover::_speed)
      .Field("_curve", &SignHover::_curve);
}

}  // namespace game
