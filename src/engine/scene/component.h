#pragma once
// Components: the behaviour attached to scene objects, with the engine's lifecycle steps.
#include <cstdint>

#include "engine/core/lifetime.h"
#include "engine/routines/routine.h"
#include "engine/scene/object.h"

namespace engine {

class TypeInfo;

/// Steps, in the order the engine calls them:
///  Awake      once, when the component first comes alive (its object live and active in the hierarchy);
///             across a newly loaded scene, in execution order, then hierarchy order
///  OnEnable   after Awake, and whenever it becomes enabled and active again
///  Start      once, before its first Update
///  Update     every frame; then the routines; then LateUpdate every frame
///  OnDisable  when it stops being enabled and active (also before destruction)
///  OnDestroy  once, when it is destroyed, if it ever awoke
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  World& world() const { return object_->world(); }
  const Lifetime& lifetime() const { return lifetime_; }
  const TypeInfo* type() const { return type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, awake and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool awake() const { return awake_; }

  /// Starts a routine owned by this component; its first step runs inside this call.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  /// Overrides do not call these: the empty base steps tell the world that the component has no such
  /// per-frame work, and a component with neither leaves the update list after its first frame.
  virtual void Update() { frameSteps_ &= ~kUpdateStep; }
  virtual void LateUpdate() { frameSteps_ &= ~kLateUpdateStep; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// The object or one of its ancestors moved, turned or scaled.
  virtual void OnTransformChanged() {}
  /// The object's layer changed.
  virtual void OnLayerChanged() {}

  /// Called from Update when there is nothing to do per frame for now: the component leaves the update
  /// list (its LateUpdate too) until ResumeUpdates. Idle components then cost nothing per frame.
  void PauseUpdates();
  /// Brings a paused component back into the update list, at its place in the update order: its Update
  /// runs in this frame if the frame's updates have not yet passed that place, as if it had never left.
  void ResumeUpdates();

 private:
  friend class Object;
  friend class World;
  friend class ComponentRegistry;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  static constexpr unsigned kUpdateStep = 1u, kLateUpdateStep = 2u;
  unsigned frameSteps_ = kUpdateStep | kLateUpdateStep;  // per-frame steps not yet found empty
  std::uint64_t serial_ = 0;                             // creation order, the tie-break of the update order
  std::size_t updateSlot_ = static_cast<std::size_t>(-1);  // place in the world's update list
  Lifetime lifetime_;
};

}  // namespace engine
