#pragma once
// One button of the mode panel: selects its interaction mode, lights its background and grows its
// holder (the button's parent) with a short scale tween.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_system.h"
#include "game/common/game_types.h"

namespace engine {
class ComponentRegistry;
class Object;
}  // namespace engine

namespace game {

class InteractionController;

class InteractionModeSwitchButton : public engine::Component {
 public:
  /// Scale of the selected button's holder.
  static constexpr engine::Vec3 kUpScale{1.2f, 1.2f, 1.0f};
  /// Scale of an unselected button's holder.
  static constexpr engine::Vec3 kInitScale{1.0f, 1.0f, 1.0f};
  /// Length of both tweens, in seconds.
  static constexpr float kDuration = 0.1f;

  /// Selects this button's mode; nothing when it is the selected button already.
  void SwitchMode();
  /// Unselects this button (no mode change); nothing when it is not selected.
  void SwitchOff();

  /// This button is the selected one.
  bool isActive() const { return _isActive; }
  InteractionMode interactionMode() const { return _interactionMode; }

  /// Registers "InteractionModeSwitchButton", its scene fields and the operations SwitchMode, SwitchOff.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  /// Re-reads the router's mode each time the button is shown.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::TweenId ScaleHolder(engine::Vec3 target);

  InteractionController* _interactionController = nullptr;
  InteractionMode _interactionMode = InteractionMode::YellowPolePlant;
  engine::Object* _bg = nullptr;
  engine::TweenId _tweenIn = 0;
  engine::TweenId _tweenOut = 0;
  bool _isActive = false;
  engine::Vec3 _upScale = kUpScale;
  engine::Vec3 _initScale = kInitScale;
  float _duration = kDuration;
};

}  // namespace game
