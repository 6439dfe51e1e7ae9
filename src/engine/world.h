#pragma once
// The world: every loaded scene, the engine's subsystems and the frame loop that drives them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/run_state.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"

namespace engine {

class ComponentRegistry;
class TemplateLibrary;
class PhysicsWorld;
class InputSystem;
class TweenSystem;
class Storage;
class Prefs;
class DeferredWrites;
class Random;
class Services;
class Camera;
class RoutineScheduler;

struct WorldConfig {
  /// Seconds per frame; every run with the same frame time and input is the same run.
  double frameTime = 1.0 / 60.0;
  /// Scene names in scene-index order, and what builds a scene from its name.
  std::vector<std::string> sceneList;
  SceneBuilder sceneBuilder;
  /// After the last scene of the list, play goes on from this scene index (the content's "loopFrom").
  int loopStart = 1;
  /// The persistent data folder (saves, preferences, local service logs). Created if missing.
  std::filesystem::path dataDir;
  /// Called after every change the storage made to the data folder (see Storage::SetCommitListener);
  /// the web front-end copies the folder to the browser's IndexedDB from here. Empty: nothing to do.
  std::function<void()> storageCommitted;
  std::uint64_t seed = 1;
  /// Screen size in physical pixels; the origin is the bottom-left corner, Y grows upwards.
  int screenWidth = 720;
  int screenHeight = 1280;
  /// Physical pixels per density-independent pixel (dp): 1 on a desktop monitor, 2 to 3 on phones.
  /// What must feel the same under the finger on every screen (drag threshold, pan speed) is set in dp.
  float pixelRatio = 1.0f;
  /// Types the scene data may name; null: only the engine's own.
  const ComponentRegistry* registry = nullptr;
  /// The content folder (scenes, templates) and its named physics layers.
  std::filesystem::path contentDir;
  LayerTable layers;
};

/// Frame time and game time, read once per frame.
struct Time {
  long frameCount = 0;     ///< frames begun so far
  double time = 0.0;       ///< seconds of game time at the start of this frame
  double deltaTime = 0.0;  ///< seconds the last frame took
};

class World {
 public:
  explicit World(WorldConfig config);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// One frame: scene operations, input, Start/Update, routines, LateUpdate, tweens, end-of-frame
  /// destruction, then the writes asked for during the frame. Drawing is the front-end's: it builds a
  /// draw list (BuildDrawList) after stepping.
  void Step();

  const Time& time() const { return time_; }
  const WorldConfig& config() const { return config_; }
  int screenWidth() const { return config_.screenWidth; }
  int screenHeight() const { return config_.screenHeight; }
  /// Physical pixels per dp; always positive.
  float pixelRatio() const { return config_.pixelRatio; }
  /// Resizes the screen (a window or a phone turned on its side), in physical pixels. A pixel ratio
  /// that is not a positive finite number reads as 1.
  void SetScreenSize(int width, int height, float pixelRatio = 1.0f);

  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return *routines_; }
  PhysicsWorld& physics() { return *physics_; }
  InputSystem& input() { return *input_; }
  TweenSystem& tweens() { return *tweens_; }
  Storage& storage() { return *storage_; }
  Prefs& prefs() { return *prefs_; }
  /// Writes asked for during a step wait here for its end (checkpoints, preferences); between steps they
  /// are done at once.
  DeferredWrites& deferredWrites() { return *writes_; }
  Random& random() { return *random_; }
  Services& services() { return *services_; }
  TemplateLibrary& templates() { return *templates_; }
  const ComponentRegistry& registry() const { return *registry_; }
  const LayerTable& layers() const { return config_.layers; }
  /// The state the game keeps for this run (its ledger, its save record), one object per type, made on
  /// first use and destroyed with the world after its scenes. A new world is a new run and starts clean.
  RunState& runState() { return runState_; }

  /// Components in the update list: those with per-frame work (idle ones leave it), for tests and
  /// benchmarks.
  std::size_t updatingCount() const { return updating_.size() - holes_ + added_.size(); }

  /// The first enabled camera marked as main in the loaded scenes; null when there is none.
  Camera* mainCamera() const;

  /// Destroys an object (and its subtree) or a component at the end of this frame.
  void Destroy(Object& object);
  void Destroy(Component& component);
  /// Destroys at once: disable steps, destroy steps, then the memory.
  void DestroyNow(Object& object);
  void DestroyNow(Component& component);

  /// Live objects of the loaded scenes, scene by scene, depth-first.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* s : scenes_->loadedScenes())
      for (auto& root : s->roots())
        if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : scenes_->loadedScenes())
      for (auto& root : s->roots()) root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }

  // Lifecycle plumbing, used by Object, Component and SceneManager.
  void BringAlive(Scene& scene);
  void ComponentAdded(Component& component);
  void ActivationChanged(Object& object, bool nowActive);
  void EnabledChanged(Component& component);
  void ResumeUpdates(Component& component);

 private:
  void Awaken(Component& c);
  void Enable(Component& c);
  void Disable(Component& c);
  void RunStarts();
  void MergeAdded();
  /// The update order: the type's place in the creation order, then creation.
  static bool UpdatesBefore(const Component& a, const Component& b);
  void Compact();
  void DestroyComponentNow(Component& c);
  void DropFromUpdates(Component& c);
  void TearDown(Object& object);
  void FlushDestroyed();

  WorldConfig config_;
  // Declared before every subsystem: destroyed after them, so components tearing down still reach it.
  RunState runState_;
  Time time_;
  std::unique_ptr<ComponentRegistry> ownRegistry_;
  const ComponentRegistry* registry_ = nullptr;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<DeferredWrites> writes_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::unique_ptr<SceneManager> scenes_;

  // Awake components in update order, until their Update and LateUpdate both proved empty; null marks
  // a hole.
  std::vector<Component*> updating_;
  std::size_t holes_ = 0;
  std::vector<Component*> added_;  // awoken during a phase, merged after it
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Object>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::uint64_t nextSerial_ = 0;
  bool inPhase_ = false;
  // Where this frame's Update loop stands: before it, at an index of updating_, or past it.
  static constexpr std::size_t kUpdatesNotBegun = static_cast<std::size_t>(-1);
  static constexpr std::size_t kUpdatesDone = static_cast<std::size_t>(-2);
  std::size_t updateCursor_ = kUpdatesNotBegun;
};

}  // namespace engine
