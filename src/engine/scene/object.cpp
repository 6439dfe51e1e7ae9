/*
 * Keeps the object tree consistent while objects are created, moved and switched on or off.
 * Ownership runs down through children_, while parent_ and scene_ are plain back pointers that
 * have to follow each move. The active flag and the transform's world values are cached per
 * object, so a change is pushed down the subtree first, and the world is told of a changed
 * activation afterwards, for live objects only.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/world.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
  lifetime_.End();
  // Children first, then own components, so a component never outlives what it may look at.
  children_.clear();
  components_.clear();
}

void Object::RefreshActiveInHierarchy() {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // the subtree below already agrees with this object
  activeInHierarchy_ = now;
  for (auto& c : children_) c->RefreshActiveInHierarchy();
}

// Unlike RefreshActiveInHierarchy(), this visits the whole subtree, because cached matrices are
// stale even where the active flags already agree.
void Object::Attached() {
  // Parents are visited before their children, so each reads its parent's new state.
  ForEachInHierarchy([](Object& o) {
    o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
    o.transform_.Invalidate();
  });
}

void Object::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  // Indexing and re-reading the size keep the loop valid if a callback adds a component and the
  // vector reallocates.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

bool Object::IsLive() const { return scene_ && scene_->isLive() && !destroyed_; }

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool before = activeInHierarchy_;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  bool after = activeInHierarchy_;
  // Compares the effective state: switching on a child of an inactive parent leaves before and
  // after both false, so the world hears nothing.
  if (before != after && IsLive()) world_.ActivationChanged(*this, after);
}

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Object* Object::CreateChild(std::string name) {
  auto child = std::make_unique<Object>(world_, std::move(name));
  child->parent_ = this;
  child->scene_ = scene_;
  child->activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(std::move(child));
  return children_.back().get();
}

void Object::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Object::SetParent(Object* newParent) {
  if (newParent == parent_) return;
  for (Object* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read while the old parent is still in place, and put back once Attached() has dropped the
  // cached values. Local scale is left alone, so the size in the world can change.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  std::unique_ptr<Object> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else if (scene_) {
    self = scene_->ReleaseRoot(this);
  }
  // An object with neither parent nor scene has no owner to take it from here, so it stays where
  // it is.
  if (!self) return;
  bool wasActive = activeInHierarchy();
  parent_ = newParent;
  if (newParent) {
    SetSceneRecursive(newParent->scene_);
    newParent->children_.push_back(std::move(self));
  } else if (scene_) {
    scene_->AdoptRoot(std::move(self));
  }
  Attached();
  transform_.SetPosition(worldPos);
  transform_.SetRotation(worldRot);
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && IsLive()) world_.ActivationChanged(*this, nowActive);
}

Object* Object::FindChild(const std::string& path) const {
  std::size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto& c : children_) {
    if (c->name_ != head) continue;
    if (slash == std::string::npos) return c.get();
    // When the rest of the path fails below one match, the next sibling of the same name is tried.
    if (Object* found = c->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Component* Object::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  world_.ComponentAdded(*c);
  return c;
}

void Object::NotifyTransformChanged() {
  transform_.Invalidate();
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnTransformChanged();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyTransformChanged();
}

nlohmann::json TraceValue(const Object& object) { return object.Path(); }
nlohmann::json TraceValue(const Transform& transform) { return transform.object().Path(); }

}  // namespace engine
