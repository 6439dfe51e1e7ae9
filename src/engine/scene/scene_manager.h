#pragma once
// The scene list, asynchronous additive loads and unloads, the active scene and the scene of objects
// that survive scene changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {

class World;

/// Polled once per frame by whoever started it.
struct AsyncOperation {
  bool isDone = false;
};

/// Fills a new scene with its objects (from scene data). Throws on bad data.
using SceneBuilder = std::function<void(int buildIndex, const std::string& name, Scene& scene)>;

class SceneManager {
 public:
  /// `sceneList`: the scenes' names, in scene-index order.
  SceneManager(World& world, std::vector<std::string> sceneList, SceneBuilder builder);
  ~SceneManager();

  /// Raised when a loaded scene's objects have been made, just before they come alive: what hangs on the
  /// events of a scene's objects (sound) subscribes to them here and hears their set-up too. Not recorded.
  Event<Scene&> SceneBuilt;

  int sceneCount() const { return static_cast<int>(sceneList_.size()); }
  const std::vector<std::string>& sceneList() const { return sceneList_; }

  /// Loads a scene beside the loaded ones; it is built and comes alive at the start of the next frame,
  /// when the operation is done. An index outside the list loads nothing and never completes.
  std::shared_ptr<const AsyncOperation> LoadSceneAdditiveAsync(int buildIndex);
  /// Unloads a loaded scene at the start of the next frame (every object destroyed), then is done.
  std::shared_ptr<const AsyncOperation> UnloadSceneAsync(SceneRef scene);
  /// Loads a scene at once (the start scene of a run).
  Scene* LoadSceneNow(int buildIndex);

  Scene* Resolve(SceneRef ref) const;
  /// The loaded scene of that index that was loaded first; null when none.
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* activeScene() const { return Resolve(active_); }
  bool SetActiveScene(SceneRef scene);
  /// Moves a root object into the scene that is never unloaded.
  void DontDestroyOnLoad(Object& root);
  Scene& persistentScene() { return *persistent_; }

  /// Loaded scenes in load order, the persistent one last.
  std::vector<Scene*> loadedScenes() const;

  /// Completes the operations requested before this frame. Called by the frame loop.
  void Progress();
  /// Destroys every scene (the end of a run).
  void UnloadAll();

 private:
  struct Pending {
    bool load = true;
    int buildIndex = -1;
    SceneRef target;
    std::shared_ptr<AsyncOperation> op;
  };
  Scene* Build(int buildIndex);
  void Unload(SceneRef ref);

  World& world_;
  std::vector<std::string> sceneList_;
  SceneBuilder builder_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Pending> pending_;
  SceneRef active_;
  std::uint64_t lastSerial_ = 0;
};

}  // namespace engine
