/*
 * Queues requests to load or unload scenes, which Progress later carries out in request order,
 * marking each shared operation done. Loaded scenes sit in load order, with the persistent one
 * held apart. Scenes are named by serial as well as index, so a stale SceneRef resolves to null
 * even if the same index has been loaded again.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/trace.h"
#include "engine/world.h"

namespace engine {

SceneManager::SceneManager(World& world, std::vector<std::string> sceneList, SceneBuilder builder)
    : world_(world), sceneList_(std::move(sceneList)), builder_(std::move(builder)) {
  // Kept out of scenes_, so Resolve does not find it: it can be neither unloaded by request nor
  // made the active scene.
  persistent_ = std::make_unique<Scene>(world_, -1, "DontDestroyOnLoad", ++lastSerial_);
  persistent_->live_ = true;
}

SceneManager::~SceneManager() = default;

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAdditiveAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (buildIndex >= 0 && buildIndex < sceneCount()) pending_.push_back({true, buildIndex, {}, op});
  return op;
}

std::shared_ptr<const AsyncOperation> SceneManager::UnloadSceneAsync(SceneRef scene) {
  auto op = std::make_shared<AsyncOperation>();
  if (Resolve(scene)) pending_.push_back({false, -1, scene, op});
  return op;
}

Scene* SceneManager::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return nullptr;
  return Build(buildIndex);
}

Scene* SceneManager::Build(int buildIndex) {
  auto scene = std::make_unique<Scene>(world_, buildIndex, sceneList_[buildIndex], ++lastSerial_);
  if (builder_) builder_(buildIndex, sceneList_[buildIndex], *scene);
  Scene* s = scene.get();
  // The scene joins the list only after the builder has returned, so a builder that throws leaves
  // the list as it was.
  scenes_.push_back(std::move(scene));
  if (trace::Active()) trace::Record("scene", "loaded", {{"index", buildIndex}, {"name", s->name()}});
  SceneBuilt.Raise(*s);
  world_.BringAlive(*s);
  return s;
}

void SceneManager::Unload(SceneRef ref) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->ref() == ref; });
  if (it == scenes_.end()) return;
  Scene& scene = **it;
  // Last root first, so that scene order stays meaningful to whatever looks at the rest meanwhile.
  while (!scene.roots_.empty()) world_.DestroyNow(*scene.roots_.back());
  if (active_ == ref) active_ = {};
  if (trace::Active())
    trace::Record("scene", "unloaded", {{"index", scene.buildIndex()}, {"name", scene.name()}});
  // Searched for again because destroying the objects runs component code, which may load a scene
  // and so invalidate the first iterator.
  scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->ref() == ref; }));
}

void SceneManager::Progress() {
  // The queue is taken first, so a request made while this work runs waits for the next call.
  auto work = std::move(pending_);
  pending_.clear();
  for (auto& p : work) {
    if (p.load) {
      Build(p.buildIndex);
    } else {
      Unload(p.target);
    }
    p.op->isDone = true;
  }
}

void SceneManager::UnloadAll() {
  while (!scenes_.empty()) Unload(scenes_.back()->ref());
  while (!persistent_->roots_.empty()) world_.DestroyNow(*persistent_->roots_.back());
}

Scene* SceneManager::Resolve(SceneRef ref) const {
  // Serials are handed out from 1, so 0 marks a default-made SceneRef, such as active_ before a
  // scene is set.
  if (ref.serial == 0) return nullptr;
  for (auto& s : scenes_)
    if (s->ref() == ref) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (auto& s : scenes_)
    if (s->buildIndex() == buildIndex) return s.get();
  return nullptr;
}

bool SceneManager::SetActiveScene(SceneRef scene) {
  if (!Resolve(scene)) return false;
  active_ = scene;
  if (trace::Active()) trace::Record("scene", "active", {{"index", scene.buildIndex}});
  return true;
}

void SceneManager::DontDestroyOnLoad(Object& root) {
  // Children travel with their root, so a child passed on its own stays where it is.
  if (root.parent() || !root.scene() || root.scene() == persistent_.get()) return;
  auto owned = root.scene()->ReleaseRoot(&root);
  if (owned) persistent_->AdoptRoot(std::move(owned));
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

}  // namespace engine
