#include "game/flow/scene_loader.h"

#include "engine/registry/component_registry.h"
#include "engine/world.h"

namespace game {

namespace {

struct LoaderRegistration {
  engine::Handle<SceneLoader> loader;
};

}  // namespace

engine::Handle<SceneLoader>& SceneLoader::RegisteredIn(engine::World& world) {
  return world.runState().Get<LoaderRegistration>().loader;
}

SceneLoader* SceneLoader::Instance(engine::World& world) { return RegisteredIn(world).get(); }

void SceneLoader::Register(engine::ComponentRegistry& registry) {
  registry.Register<SceneLoader>("SceneLoader").Field("_loadingScreen", &SceneLoader::_loadingScreen);
}

void SceneLoader::Awake() {
  engine::Handle<SceneLoader>& registered = RegisteredIn(world());
  if (!registered) {
    registered = this;
    return;
  }
  world().Destroy(object());
}

void SceneLoader::Start() {
  // A second loader lives on until the end of the frame that created it; it must not start a change of
  // its own meanwhile, or two loaders would load maps side by side.
  if (Instance(world()) != this) return;
  _sceneCount = world().scenes().sceneCount();
  LoadScene(1);
}

void SceneLoader::Update() { AdoptStrayLoad(); }

void SceneLoader::LoadScene(int i) {
  // A negative index counts as outside the list: the engine would never finish loading it.
  if (i >= 0 && i < _sceneCount) {
    StartRoutine(Wait(i));
    return;
  }
  AbandonChanges();
}

// Stopping the routines alone would leave _mustWait set by the abandoned change, and every later request
// would wait for ever; the screen would also stay open. No change is in progress once the routines are
// gone, so the loader goes back to idle. The engine still finishes an unload or load it has begun: an
// unloaded map simply reads as gone, and a map that arrives afterwards is adopted as the loaded map, so
// that the next change unloads it like any other and two maps are never loaded side by side.
void SceneLoader::AbandonChanges() {
  StopAllRoutines();
  if (loadInFlight_) {
    strayLoad_ = std::move(loadInFlight_);
    strayLoadIndex_ = loadInFlightIndex_;
  }
  loadInFlight_.reset();
  _mustWait = false;
  CloseLoadingScreen();
}

void SceneLoader::AdoptStrayLoad() {
  if (!strayLoad_ || !strayLoad_->isDone) return;
  strayLoad_.reset();
  if (engine::Scene* scene = NewestLoaded(strayLoadIndex_)) {
    _activeScene = scene->ref();
    world().scenes().SetActiveScene(_activeScene);
  }
}

engine::Scene* SceneLoader::NewestLoaded(int buildIndex) const {
  auto loaded = world().scenes().loadedScenes();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
    if ((*it)->buildIndex() == buildIndex) return *it;
  return nullptr;
}

void SceneLoader::OpenLoadingScreen() {
  if (_loadingScreen) _loadingScreen->SetActive(true);
}

void SceneLoader::CloseLoadingScreen() {
  if (_loadingScreen) _loadingScreen->SetActive(false);
}

engine::Routine SceneLoader::Wait(int i) {
  _waitingLoading = i;
  while (_mustWait) co_yield engine::Wait::NextFrame();
  _currentLoading = i;
  StartRoutine(LoadSceneAsync(i));
}

engine::Routine SceneLoader::LoadSceneAsync(int i) {
  OpenLoadingScreen();
  _mustWait = true;
  engine::SceneManager& scenes = world().scenes();

  // The map of an abandoned change must be in place before it can be unloaded.
  while (strayLoad_ && !strayLoad_->isDone) co_yield engine::Wait::NextFrame();
  AdoptStrayLoad();

  if (scenes.Resolve(_activeScene)) {
    auto unload = scenes.UnloadSceneAsync(_activeScene);
    while (!unload->isDone) co_yield engine::Wait::NextFrame();
  }

  loadInFlight_ = scenes.LoadSceneAdditiveAsync(i);
  loadInFlightIndex_ = i;
  while (!loadInFlight_->isDone) co_yield engine::Wait::NextFrame();
  loadInFlight_.reset();

  if (engine::Scene* scene = NewestLoaded(i)) {
    _activeScene = scene->ref();
    scenes.SetActiveScene(_activeScene);
  }
  _mustWait = false;
  // A request that began to wait during this change keeps the screen open for the change that follows.
  if (_waitingLoading == _currentLoading) CloseLoadingScreen();
}

}  // namespace game
