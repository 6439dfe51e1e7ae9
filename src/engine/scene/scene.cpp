/*
 * Owns a scene's root objects, passes that ownership in and out, and looks objects up by path from
 * the roots down. ReleaseRoot on one scene followed by AdoptRoot on another moves a whole subtree.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

Scene::Scene(World& world, int buildIndex, std::string name, std::uint64_t serial)
    : world_(world), buildIndex_(buildIndex), name_(std::move(name)), serial_(serial) {}

Scene::~Scene() { roots_.clear(); }

Object* Scene::CreateRoot(std::string name) {
  auto root = std::make_unique<Object>(world_, std::move(name));
  root->scene_ = this;
  roots_.push_back(std::move(root));
  return roots_.back().get();
}

void Scene::AdoptRoot(std::unique_ptr<Object> root) {
  root->parent_ = nullptr;
  root->SetSceneRecursive(this);
  // Comes after the parent is cleared, since the active flags and cached matrices are refreshed
  // from it.
  root->Attached();
  roots_.push_back(std::move(root));
}

std::unique_ptr<Object> Scene::ReleaseRoot(Object* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

Object* Scene::Find(const std::string& path) const {
  std::size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name() != head) continue;
    if (slash == std::string::npos) return r.get();
    // Root names may repeat: with two roots "A", "A/B" is still found under the second when the
    // first has no "B".
    if (Object* found = r->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

nlohmann::json TraceValue(const Scene& scene) { return scene.name(); }

}  // namespace engine
