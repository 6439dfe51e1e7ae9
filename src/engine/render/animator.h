#pragma once
// An animation player: one named state plays at a time, and its time runs with the frames.
#include <string>

#include "engine/registry/component_registry.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays states by name. The clips behind the names are art the renderer owns; this keeps which state
/// plays and for how long, which is all the game and the renderer read.
class Animator : public Component {
 public:
  /// Switches to `state` with its time at 0; asking for the state already playing keeps it playing
  /// where it is. An empty name changes nothing.
  void Play(const std::string& state);
  /// The playing state; empty before anything plays.
  const std::string& currentState() const { return current_; }
  /// Seconds of game time the current state has played, counted until its pose comes to rest (a state
  /// without motion, a fall that has landed; see PoseAtRest): from then on the pose no longer changes,
  /// so the animator leaves the frame's updates and its time stands still.
  double stateTime() const { return stateTime_; }
  /// Scene field "defaultState": what plays from the moment the animator comes alive.
  const std::string& defaultState() const { return defaultState_; }

  static void Register(ComponentRegistry& registry);

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string defaultState_;
  std::string current_;
  double stateTime_ = 0.0;
};

}  // namespace engine
