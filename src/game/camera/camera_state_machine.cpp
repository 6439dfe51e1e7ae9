#include "game/camera/camera_state_machine.h"

#include "game/economy/order_controller.h"
#include "game/ui/ui_manager.h"

namespace game {

CameraStateMachine::CameraStateMachine(const engine::Lifetime& owner, OrderController* orderController,
                                       ICameraState* beginOrderState, ICameraState* defaultState,
                                       ICameraState* panOutState)
    : _beginOrderState(beginOrderState), _defaultState(defaultState), _panOutState(panOutState) {
  if (orderController) {
    orderController->OrderBegun.Subscribe(owner, [this] { OnOrderBegun(); });
    orderController->OrderGenerated.Subscribe(owner, [this] { OnOrderGenerated(); });
  }
  // Never unsubscribed: the owner's lifetime ends the callback when the camera controller goes with
  // its map, while the event itself lives on for the next map.
  UIManager::InputEnabled.Subscribe(owner, [this](bool enabled) { OnInputEnabled(enabled); });
}

void CameraStateMachine::SetCameraState(ICameraState* to) {
  if (to == nullptr || to == _currentState) return;
  if (_currentState) _currentState->Exit();
  _currentState = to;
  _currentState->Enter();
}

void CameraStateMachine::Tick() {
  if (_currentState) _currentState->Tick();
}

void CameraStateMachine::OnOrderBegun() { SetCameraState(_beginOrderState); }

void CameraStateMachine::OnOrderGenerated() { SetCameraState(_panOutState); }

void CameraStateMachine::OnInputEnabled(bool enabled) {
  if (enabled) SetCameraState(_defaultState);
}

}  // namespace game
