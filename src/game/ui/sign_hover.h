#pragma once
// Moves a sign up and down in its local Y, each swing shaped by a curve.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/animation_curve.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class SignHover : public engine::Component {
 public:
  /// Where each swing's curve starts.
  static constexpr float kCurveStart = 0.2f;
  /// A swing turns once the sign is this close to its goal in Y, in world units.
  static constexpr float kTurnDistance = 0.1f;
  /// How the speed setting scales into the rate of a swing's progress, per second.
  static constexpr float kSpeedFactor = 0.05f;

  /// The end of the current swing, local position.
  engine::Vec3 goalPosition() const { return _goalPos; }
  bool isGoingUp() const { return _isGoingUp; }
  /// The progress of the current swing, from kCurveStart towards 1.
  float curvePoint() const { return _curvePoint; }

  /// Registers "SignHover" with its scene fields `_range`, `_speed` and `_curve`.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SwitchGoal();

  float _range = 0.0f;
  std::int32_t _speed = 0;
  float _lerpVal = 0.0f;
  engine::AnimationCurve _curve;
  engine::Vec3 _upPos{0.0f};
  engine::Vec3 _downPos{0.0f};
  engine::Vec3 _goalPos{0.0f};
  bool _isGoingUp = false;
  float _curvePoint = kCurveStart;
};

}  // namespace game
