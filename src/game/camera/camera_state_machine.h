#pragma once
// Switches the camera between its pan-out, begin-order and default states as the order flow moves on.
#include "engine/core/lifetime.h"
#include "game/camera/i_camera_state.h"

namespace game {

class OrderController;

/// Owned by its CameraController, like the three states it switches between (not owned here).
class CameraStateMachine {
 public:
  /// Subscribes, in this order, to the order controller's OrderBegun and OrderGenerated (skipped when
  /// `orderController` is null) and to the static UIManager.InputEnabled. Every subscription is tied to
  /// `owner`, the lifetime of the camera controller that owns this machine: once the controller is gone
  /// no event reaches the machine, though the static event outlives the map. Starts with no state.
  CameraStateMachine(const engine::Lifetime& owner, OrderController* orderController,
                     ICameraState* beginOrderState, ICameraState* defaultState, ICameraState* panOutState);
  CameraStateMachine(const CameraStateMachine&) = delete;
  CameraStateMachine& operator=(const CameraStateMachine&) = delete;

  /// Exits the current state and enters `to`; nothing when `to` is already current (or null).
  void SetCameraState(ICameraState* to);
  /// One step of the current state, if there is one.
  void Tick();

  /// The current state; null until the first SetCameraState.
  ICameraState* CurrentState() const { return _currentState; }
  bool IsInDefaultState() const { return _currentState != nullptr && _currentState == _defaultState; }

 private:
  void OnOrderBegun();
  void OnOrderGenerated();
  void OnInputEnabled(bool enabled);

  ICameraState* _currentState = nullptr;
  ICameraState* _beginOrderState;
  ICameraState* _defaultState;
  ICameraState* _panOutState;
};

}  // namespace game
