/*
 * Keeps one mode button's look in step with its selection. `_isActive` guards both switches, so
 * repeated calls start no new tween. SwitchMode also sets the mode on the controller, while
 * SwitchOff changes only this button.
 */
#include "game/ui/interaction_mode_switch_button.h"

#include "engine/registry/component_registry.h"
#include "engine/world.h"
#include "game/network/interaction_controller.h"

namespace game {

void InteractionModeSwitchButton::OnEnable() {
  _isActive = _interactionController && _interactionController->CurrentMode() == _interactionMode;
  if (_bg) _bg->SetActive(_isActive);
  // An unselected button is left at whatever scale it has.
  if (_isActive) _tweenIn = ScaleHolder(_upScale);
}

void InteractionModeSwitchButton::SwitchMode() {
  if (_isActive) return;
  // Set while `_isActive` is still false, so a SwitchOff reaching this button during the call
  // returns at once.
  if (_interactionController) _interactionController->SetInteractionMode(_interactionMode);
  if (_bg) _bg->SetActive(true);
  _tweenIn = ScaleHolder(_upScale);
  _isActive = true;
}

void InteractionModeSwitchButton::SwitchOff() {
  if (!_isActive) return;
  if (_bg) _bg->SetActive(false);
  _tweenOut = ScaleHolder(_initScale);
  _isActive = false;
}

// The tweens run in the world's tween system on the parent, not on this object, so they are
// stopped by id.
void InteractionModeSwitchButton::OnDestroy() {
  world().tweens().Kill(_tweenIn);
  world().tweens().Kill(_tweenOut);
}

// Returns 0, the ids' initial value, when there is no parent to scale.
engine::TweenId InteractionModeSwitchButton::ScaleHolder(engine::Vec3 target) {
  engine::Transform* holder = transform().parent();
  if (!holder) return 0;
  return world().tweens().ScaleTo(*holder, target, _duration);
}

void InteractionModeSwitchButton::Register(engine::ComponentRegistry& registry) {
  registry.Register<InteractionModeSwitchButton>("InteractionModeSwitchButton")
      .Field("_interactionController", &InteractionModeSwitchButton::_interactionController)
      .Field("_interactionMode", &InteractionModeSwitchButton::_interactionMode)
      .Field("_bg", &InteractionModeSwitchButton::_bg)
      .Operation("SwitchMode", &InteractionModeSwitchButton::SwitchMode)
      .Operation("SwitchOff", &InteractionModeSwitchButton::SwitchOff);
}

}  // namespace game
