#pragma once
// One behaviour of the camera, switched by the camera state machine.

namespace game {

/// Called in a fixed protocol: Enter when the state becomes current, Tick once per frame while it is,
/// Exit when another state takes over. States are plain objects owned by their camera controller.
class ICameraState {
 public:
  virtual ~ICameraState() = default;
  virtual void Enter() = 0;
  virtual void Tick() = 0;
  virtual void Exit() = 0;
  /// The class name, for the state dump and for tests; a static string.
  virtual const char* Name() const = 0;
};

}  // namespace game
