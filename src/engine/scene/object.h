#pragma once
// Scene objects: name, layer, active flag, parent and children, a transform and components.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/scene/transform.h"

namespace engine {

class Component;
class Scene;
class World;

/// A node of a scene. Children are owned by their parent, roots by their scene (or by the template
/// library, for object templates, which never come alive).
class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  /// Tells the object's components when the layer changes (colliders keep it for the physics index).
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  /// It and all its ancestors are active. Kept up to date on (de)activation and reparenting, so
  /// asking costs no walk up the parents.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Runs the enable or disable steps of every component that changes state, and stops the routines
  /// of components whose object leaves the hierarchy's active part.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Scene* scene() const { return scene_; }
  World& world() const { return world_; }
  const Lifetime& lifetime() const { return lifetime_; }
  /// "Root/Child/Grandchild" within its scene.
  std::string Path() const;
  /// Alive in a loaded scene (not a template, not being torn down).
  bool IsLive() const;
  bool IsDestroyed() const { return destroyed_; }

  /// Creates an empty child (inactive objects stay inactive; components come alive per the usual rules).
  Object* CreateChild(std::string name);
  /// Moves this object under `newParent` (null: a root of its scene). World position stays.
  void SetParent(Object* newParent);
  /// Direct child by name, or a "a/b" path of names; null when there is none.
  Object* FindChild(const std::string& path) const;

  /// Adds a component; it comes alive at once if the object is live and active.
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// Depth-first, parents before children, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }

  /// Visits this object and its descendants depth-first, parents before children.
  template <class F>
  void ForEachInHierarchy(F&& visit) {
    visit(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInHierarchy(visit);
  }

 private:
  friend class Scene;
  friend class World;
  friend class Transform;
  friend class TemplateLibrary;
  void SetSceneRecursive(Scene* scene);
  void NotifyTransformChanged();
  /// After this object was placed under a new parent (or made a root): the hierarchy's active flags
  /// and the cached world matrices of the subtree follow the new parent.
  void Attached();
  void RefreshActiveInHierarchy();
  void ActivationChanged(bool nowActive);

  World& world_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf_ and the parent's activeInHierarchy_
  bool destroyed_ = false;
  Transform transform_;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Lifetime lifetime_;
};

/// Trace forms: the object's path in its scene.
nlohmann::json TraceValue(const Object& object);
nlohmann::json TraceValue(const Transform& transform);

}  // namespace engine
