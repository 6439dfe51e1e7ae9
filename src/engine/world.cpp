/*
 * Owns the systems of a run and drives components through waking, enabling, starting, stepping and
 * destruction. Awaken puts a component in added_ and pendingStart_; MergeAdded later moves it into
 * updating_, which is sorted by type order and then by serial. Step runs one frame: scenes and
 * input, starts, updates, routines, late updates, tweens, then the queued destruction. While
 * inPhase_ is set, newly woken components wait in added_, and a dropped one leaves a null hole in
 * updating_, so the loops can run by index. A listed component's updateSlot_ is its index there
 * and must be renumbered whenever entries shift.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>

#include "engine/data/template_library.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/deferred_writes.h"
#include "engine/platform/prefs.h"
#include "engine/platform/random.h"
#include "engine/platform/storage.h"
#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/services/services.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {
int OrderOf(const Component& c) { return c.type() ? c.type()->order : 0; }
// Zero, negative, infinite and NaN ratios all become 1.
float UsablePixelRatio(float ratio) { return std::isfinite(ratio) && ratio > 0.0f ? ratio : 1.0f; }
}  // namespace

World::World(WorldConfig config) : config_(std::move(config)) {
  config_.pixelRatio = UsablePixelRatio(config_.pixelRatio);
  // A registry from the config is borrowed; only without one does the world build and own its own.
  if (config_.registry) {
    registry_ = config_.registry;
  } else {
    ownRegistry_ = std::make_unique<ComponentRegistry>();
    RegisterEngineComponents(*ownRegistry_);
    registry_ = ownRegistry_.get();
  }
  routines_ = std::make_unique<RoutineScheduler>();
  physics_ = std::make_unique<PhysicsWorld>(*this);
  input_ = std::make_unique<InputSystem>(*this);
  tweens_ = std::make_unique<TweenSystem>(*this);
  // Prefs and Services are handed this storage, and Prefs the deferred writes too, so these come
  // first.
  storage_ = std::make_unique<Storage>(config_.dataDir);
  storage_->SetCommitListener(config_.storageCommitted);
  writes_ = std::make_unique<DeferredWrites>();
  prefs_ = std::make_unique<Prefs>(*storage_, writes_.get());
  random_ = std::make_unique<Random>(config_.seed);
  services_ = std::make_unique<Services>(*storage_);
  templates_ = std::make_unique<TemplateLibrary>(*this);
  scenes_ = std::make_unique<SceneManager>(*this, config_.sceneList, config_.sceneBuilder);
}

World::~World() {
  // A step cut short (an exception out of the game) still writes what it asked for, while everything
  // the writes read is there.
  writes_->EndStep();
  scenes_->UnloadAll();
  templates_.reset();
  updating_.clear();
}

void World::SetScreenSize(int width, int height, float pixelRatio) {
  config_.screenWidth = width;
  config_.screenHeight = height;
  config_.pixelRatio = UsablePixelRatio(pixelRatio);
}

Camera* World::mainCamera() const {
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->isMain() && c->isActiveAndEnabled()) return c;
  return nullptr;
}

// [SECTION] Lifecycle

void World::BringAlive(Scene& scene) {
  scene.live_ = true;
  // The whole scene joins the update list in one merge rather than one insertion per component.
  bool outerPhase = inPhase_;
  // Holds back the merge in Awaken; the saved value keeps a call from inside a running phase from
  // merging under its loop.
  inPhase_ = true;
  std::vector<Component*> waking;
  for (auto& root : scene.roots())
    root->ForEachInHierarchy([&](Object& o) {
      if (!o.activeInHierarchy()) return;
      for (auto& c : o.components()) waking.push_back(c.get());
    });
  // Stable, so equal orders keep hierarchy order: orders 0, -5, 0 wake as -5, then the two zeros
  // as they stood.
  std::stable_sort(waking.begin(), waking.end(),
                   [](Component* a, Component* b) { return OrderOf(*a) < OrderOf(*b); });
  std::vector<Handle<Component>> handles(waking.begin(), waking.end());
  for (auto& h : handles) {
    Component* c = h.get();
    // An earlier Awake may have destroyed this component, switched its object off or already woken
    // it by activating its object.
    if (c && !c->awake_ && c->object().IsLive() && c->object().activeInHierarchy()) Awaken(*c);
  }
  inPhase_ = outerPhase;
  if (!inPhase_) MergeAdded();
}

void World::ComponentAdded(Component& c) {
  // Given on adding, not on waking, so a component that wakes late still sorts by when it was
  // added.
  c.serial_ = ++nextSerial_;
  if (!c.type_) c.type_ = registry_->Find(typeid(c));
  if (c.object().IsLive() && c.object().activeInHierarchy()) Awaken(c);
}

void World::Awaken(Component& c) {
  // Set before Awake runs, so that an activation change inside it cannot wake the component twice.
  c.awake_ = true;
  added_.push_back(&c);
  pendingStart_.emplace_back(&c);
  Handle<Component> alive(&c);
  c.Awake();
  // Awake may destroy the component, disable it, or toggle it so that OnEnable has already run;
  // each case is ruled out here.
  if (alive && c.enabled_ && c.object().activeInHierarchy() && !c.enabledCalled_) Enable(c);
  if (!inPhase_) MergeAdded();
}

void World::Enable(Component& c) {
  // Set before the callback, so a change made inside OnEnable sees the component as enabled and
  // does not call it again.
  c.enabledCalled_ = true;
  c.OnEnable();
}

void World::Disable(Component& c) {
  c.enabledCalled_ = false;
  c.OnDisable();
}

void World::ActivationChanged(Object& object, bool nowActive) {
  Handle<Object> alive(&object);
  // By index with the size read again each time, since the callbacks may add components or destroy
  // the object.
  for (std::size_t i = 0; i < object.components().size() && alive; ++i) {
    Component& c = *object.components()[i];
    if (nowActive) {
      if (!c.awake_) {
        Awaken(c);
      } else if (c.enabled_ && !c.enabledCalled_) {
        Enable(c);
      }
    } else {
      // Deactivating an object stops the routines of its disabled components too; EnabledChanged
      // makes no such call.
      routines_->StopAll(c);
      if (c.enabledCalled_) Disable(c);
    }
  }
  // Only children whose own flag is set change their state with this object.
  for (std::size_t i = 0; alive && i < object.children().size(); ++i) {
    Object& child = *object.children()[i];
    if (child.activeSelf()) ActivationChanged(child, nowActive);
  }
}

void World::EnabledChanged(Component& c) {
  // On an inactive object only the flag changes; ActivationChanged reads it when the object comes
  // back.
  if (!c.object().activeInHierarchy()) return;
  if (!c.awake_) return;
  if (c.enabled_ && !c.enabledCalled_) Enable(c);
  if (!c.enabled_ && c.enabledCalled_) Disable(c);
}

bool World::UpdatesBefore(const Component& a, const Component& b) {
  int oa = OrderOf(a), ob = OrderOf(b);
  // Serials differ, so ties cannot occur: order 0 serial 7 comes before order 0 serial 9, and
  // order -1 serial 12 before both.
  return oa != ob ? oa < ob : a.serial_ < b.serial_;
}

void World::ResumeUpdates(Component& c) {
  // No frame steps means paused; a component not yet awake gets its place through Awaken instead.
  if (!c.awake_ || c.frameSteps_ != 0) return;
  c.frameSteps_ = Component::kUpdateStep | Component::kLateUpdateStep;
  // Paused in this frame and not yet dropped: it simply stays.
  if (c.updateSlot_ < updating_.size() && updating_[c.updateSlot_] == &c) return;
  // Already waiting to be merged; a second entry would update it twice a frame.
  if (std::find(added_.begin(), added_.end(), &c) != added_.end()) return;
  // Its place in the update order: before the first entry that comes after it.
  std::size_t place = 0;
  while (place < updating_.size() && (!updating_[place] || UpdatesBefore(*updating_[place], c))) ++place;
  // With the cursor at 3, place 5 is still ahead and updates in this frame. Place 3 or less is
  // not: inserting there would push the running component to slot 4, where the loop would run it
  // again.
  const bool notPassed =
      updateCursor_ == kUpdatesNotBegun || (updateCursor_ != kUpdatesDone && place > updateCursor_);
  if (!notPassed) {
    // Its place is behind the running loop: it updates from the next frame on, as it would have.
    added_.push_back(&c);
    if (!inPhase_) MergeAdded();
    return;
  }
  updating_.insert(updating_.begin() + static_cast<std::ptrdiff_t>(place), &c);
  // The insertion moved every later entry up by one; holes have no slot to correct.
  for (std::size_t i = place; i < updating_.size(); ++i)
    if (updating_[i]) updating_[i]->updateSlot_ = i;
}

void World::MergeAdded() {
  if (added_.empty()) return;
  auto before = [](Component* a, Component* b) { return UpdatesBefore(*a, *b); };
  // Holes go first because the comparison dereferences its entries. This shifts indices, so it
  // must not happen while a loop runs over the list.
  std::erase(updating_, nullptr);
  holes_ = 0;
  std::size_t middle = updating_.size();
  std::stable_sort(added_.begin(), added_.end(), before);
  updating_.insert(updating_.end(), added_.begin(), added_.end());
  // Both halves are sorted by now, so one merge restores the order without sorting the whole list
  // again.
  std::inplace_merge(updating_.begin(), updating_.begin() + static_cast<std::ptrdiff_t>(middle),
                     updating_.end(), before);
  added_.clear();
  for (std::size_t i = 0; i < updating_.size(); ++i) updating_[i]->updateSlot_ = i;
}

void World::Compact() {
  // Needed when components were dropped after the last merge, or when nothing was added and
  // MergeAdded returned early.
  if (holes_ == 0) return;
  std::erase(updating_, nullptr);
  holes_ = 0;
  for (std::size_t i = 0; i < updating_.size(); ++i) updating_[i]->updateSlot_ = i;
}

void World::RunStarts() {
  // A copy, since Start may wake components and grow the list; those start in the next frame.
  auto handles = pendingStart_;
  for (auto& h : handles) {
    Component* c = h.get();
    // A disabled component stays pending and starts in the first frame that finds it active and
    // enabled.
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  std::erase_if(pendingStart_, [](const Handle<Component>& h) { return !h || h->started_; });
}

// [SECTION] Frame loop

void World::Step() {
  writes_->BeginStep();
  time_.frameCount += 1;
  time_.deltaTime = config_.frameTime;
  // Multiplied, not summed, so that game time never drifts from the frame count.
  time_.time = static_cast<double>(time_.frameCount - 1) * config_.frameTime;

  // Scenes and input come before inPhase_ is set, so components they wake are merged at once and
  // can start and update in this frame.
  scenes_->Progress();
  input_->Dispatch();

  inPhase_ = true;
  RunStarts();
  // The size is read on each pass because ResumeUpdates may insert ahead of the cursor.
  for (updateCursor_ = 0; updateCursor_ < updating_.size(); ++updateCursor_) {
    Component* c = updating_[updateCursor_];
    if (c && (c->frameSteps_ & Component::kUpdateStep) && c->started_ && c->isActiveAndEnabled()) c->Update();
  }
  // From here a resumed component goes to added_ and waits for the merge below, unless it still
  // holds its slot.
  updateCursor_ = kUpdatesDone;
  routines_->Resume(time_.frameCount, time_.time);
  for (std::size_t i = 0; i < updating_.size(); ++i) {
    Component* c = updating_[i];
    if (!c) continue;
    // Paused in its Update (or found to have no per-frame steps): it leaves the list.
    if (c->frameSteps_ == 0) {
      DropFromUpdates(*c);
      continue;
    }
    if (!(c->frameSteps_ & Component::kLateUpdateStep) || !c->started_ || !c->isActiveAndEnabled()) continue;
    c->LateUpdate();
    // An Update or LateUpdate may destroy components: only a component still in its slot is dropped.
    if (updating_[i] == c && c->frameSteps_ == 0) DropFromUpdates(*c);
  }
  inPhase_ = false;
  updateCursor_ = kUpdatesNotBegun;
  MergeAdded();
  tweens_->Update(time_.deltaTime);
  // Destruction waits until the loops and tweens are over, so a queued object lives through the
  // rest of its frame.
  FlushDestroyed();
  Compact();
  input_->EndFrame();
  writes_->EndStep();
}

// [SECTION] Destruction

void World::Destroy(Object& object) { destroyObjects_.emplace_back(&object); }
void World::Destroy(Component& component) { destroyComponents_.emplace_back(&component); }

// Each queue is moved out before it is worked through. Objects queued by a component's destruction
// still go in this call, while anything queued during the object loop waits for the next one. An
// entry queued twice finds its handle empty the second time.
void World::FlushDestroyed() {
  auto components = std::move(destroyComponents_);
  destroyComponents_.clear();
  for (auto& h : components)
    if (Component* c = h.get()) DestroyNow(*c);
  auto objects = std::move(destroyObjects_);
  destroyObjects_.clear();
  for (auto& h : objects)
    if (Object* o = h.get()) DestroyNow(*o);
}

void World::DestroyComponentNow(Component& c) {
  routines_->StopAll(c);
  // Handles stay valid through OnDisable and OnDestroy and end only after both. A component that
  // never woke gets no OnDestroy.
  if (c.enabledCalled_) Disable(c);
  if (c.awake_) c.OnDestroy();
  c.lifetime_.End();
  DropFromUpdates(c);
  if (!added_.empty()) std::erase(added_, &c);
}

void World::DropFromUpdates(Component& c) {
  if (c.updateSlot_ < updating_.size() && updating_[c.updateSlot_] == &c) {
    updating_[c.updateSlot_] = nullptr;
    ++holes_;
  }
  // The largest index fails the range check above, so a second drop does nothing.
  c.updateSlot_ = static_cast<std::size_t>(-1);
}

void World::TearDown(Object& object) {
  object.destroyed_ = true;
  // Children go before the object's own components, both last to first: components A, B and a
  // child with C end as C, B, A.
  for (std::size_t i = object.children().size(); i-- > 0;) TearDown(*object.children()[i]);
  for (std::size_t i = object.components().size(); i-- > 0;) DestroyComponentNow(*object.components()[i]);
  object.lifetime_.End();
}

void World::DestroyNow(Object& object) {
  if (object.destroyed_) return;
  // Disable steps run over the whole subtree before any destroy step, as when it is deactivated.
  if (object.IsLive() && object.activeInHierarchy()) ActivationChanged(object, false);
  TearDown(object);
  // Keeps the object in memory until the function returns, after it has left its parent's or
  // scene's list.
  std::unique_ptr<Object> owned;
  if (Object* p = object.parent()) {
    auto& siblings = p->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &object; });
    if (it != siblings.end()) {
      owned = std::move(*it);
      siblings.erase(it);
    }
  } else if (object.scene()) {
    owned = object.scene()->ReleaseRoot(&object);
  }
}

void World::DestroyNow(Component& component) {
  Object& o = component.object();
  DestroyComponentNow(component);
  auto& list = o.components_;
  // Searched only now, because the callbacks above may have changed the list.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
  if (it != list.end()) list.erase(it);
}

}  // namespace engine
