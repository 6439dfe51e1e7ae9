#pragma once
// The visible crown of a tree: one of several variants, picked at every map load, and its fall.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class ComponentRegistry;
}  // namespace engine

namespace game {

class TreeBranches : public engine::Component {
 public:
  /// Seconds the fall animation plays before the crown is hidden.
  static constexpr double kFallDuration = 1.0;
  /// Process-wide: a crown has begun its fall; it lies on the ground kFallDuration seconds later.
  static inline engine::Event<> FallStarted{"TreeBranches.FallStarted"};

  /// Plays the fall once, then hides the crown; later calls do nothing.
  void Fall();
  /// Hides the crown at once.
  void CutImmediately();
  /// The fall has been started (it is never started twice).
  bool HasFallen() const { return _currentCoroutine.has_value(); }
  /// The crown copied in at set-up (owned by this object), or null before set-up or without variants.
  engine::Object* Crown() const { return _crown; }

  /// Registers "TreeBranches" and its scene field "_meshes" (crown templates).
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;

 private:
  void Init();
  engine::Routine FallCoroutine();

  std::vector<engine::Object*> _meshes;
  engine::Animator* _anim = nullptr;
  std::string _treeFallAnimName;
  std::optional<engine::RoutineId> _currentCoroutine;
  bool _isInit = false;
  engine::Object* _crown = nullptr;
};

}  // namespace game
