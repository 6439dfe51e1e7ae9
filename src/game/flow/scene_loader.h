#pragma once
// The one service that changes maps: it loads the map scenes beside the start scene, one at a time,
// behind a loading screen, and serves requests that arrive during a change one after another.
#include <memory>

#include "engine/core/lifetime.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class SceneLoader : public engine::Component {
 public:
  /// The single loader of `world`'s run (it lives in the start scene); null when none exists or it is
  /// gone. Not owned.
  static SceneLoader* Instance(engine::World& world);

  /// Asks for scene `i` (a scene index) to become the loaded map; returns at once, the change runs over
  /// the following frames. An index outside the scene list loads nothing and cancels every request.
  void LoadScene(int i);

  /// A map change (unload, then load) is in progress.
  bool isChanging() const { return _mustWait; }
  /// The map scene this loader loaded (or adopted) last; reads as no scene once that scene is gone.
  engine::SceneRef activeScene() const { return _activeScene; }

  /// Registers "SceneLoader" and its scene field.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OpenLoadingScreen();
  void CloseLoadingScreen();
  /// Holds one request until no change is in progress, then starts its change.
  engine::Routine Wait(int i);
  /// One map change: unload the map loaded last, load scene `i` beside the start scene, make it active.
  engine::Routine LoadSceneAsync(int i);
  void AbandonChanges();
  /// Takes over the scene of an abandoned change once it has arrived.
  void AdoptStrayLoad();
  /// The most recently loaded scene of that index: a copy of the start scene never hides the original.
  engine::Scene* NewestLoaded(int buildIndex) const;

  // The run's loader, registered in its World's run state by the first one to awake.
  static engine::Handle<SceneLoader>& RegisteredIn(engine::World& world);

  engine::Object* _loadingScreen = nullptr;
  engine::SceneRef _activeScene;
  int _sceneCount = 0;
  bool _mustWait = false;
  int _waitingLoading = 0;
  int _currentLoading = 0;

  // The load of the change in progress, and a load whose change was abandoned before it arrived.
  std::shared_ptr<const engine::AsyncOperation> loadInFlight_;
  int loadInFlightIndex_ = -1;
  std::shared_ptr<const engine::AsyncOperation> strayLoad_;
  int strayLoadIndex_ = -1;
};

}  // namespace game
