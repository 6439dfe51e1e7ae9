/*
 * Gives the tree a random crown at set-up and deactivates the whole object once the tree is cut.
 * Fall gets there through a routine that plays the animation and waits, while CutImmediately goes
 * straight to the last step.
 */
#include "game/trees/tree_branches.h"

#include "engine/data/template_library.h"
#include "engine/platform/random.h"
#include "engine/registry/component_registry.h"
#include "engine/render/animator.h"
#include "engine/world.h"
#include "game/common/string_container.h"

namespace game {

void TreeBranches::Awake() { Init(); }

void TreeBranches::Init() {
  if (_isInit) return;
  // The crown is picked afresh on every map load and never saved, so a map may look different each time.
  if (!_meshes.empty()) {
    const int index = world().random().Range(0, static_cast<int>(_meshes.size()));
    // A null entry leaves the tree without a crown, yet set-up still completes.
    if (engine::Object* variant = _meshes[static_cast<std::size_t>(index)])
      _crown = world().templates().Instantiate(*variant, &transform());
  }
  _anim = object().GetComponent<engine::Animator>();
  _treeFallAnimName = StringContainer::TreeFallAnimName;
  _isInit = true;
}

void TreeBranches::Fall() {
  // The id is not cleared after the fall, so a repeated call neither restarts the animation nor
  // raises FallStarted again.
  if (_currentCoroutine) return;
  Init();
  _currentCoroutine = StartRoutine(FallCoroutine());
  FallStarted.Raise();
}

void TreeBranches::CutImmediately() { object().SetActive(false); }

engine::Routine TreeBranches::FallCoroutine() {
  // Without an animator the wait still runs, and the object is hidden after the same second.
  if (_anim) _anim->Play(_treeFallAnimName);
  co_yield engine::Wait::Seconds(kFallDuration);
  object().SetActive(false);
}

void TreeBranches::Register(engine::ComponentRegistry& registry) {
  registry.Register<TreeBranches>("TreeBranches").Field("_meshes", &TreeBranches::_meshes);
}

}  // namespace game
