#pragma once
// A pool of scene objects copied from one template. A copy is free while its object is inactive in the
// hierarchy and in use while it is active; the pool never destroys a copy and only grows.
#include <cstdint>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/data/template_library.h"
#include "engine/scene/component.h"
#include "engine/world.h"

namespace game {

/// T is a component type on the root object of the template. The pool does not own its copies: they
/// belong to the parent transform they were made under.
template <class T>
class ObjectPool {
 public:
  /// Keeps `original` (a component on a template or a scene object) and `parent` (where copies are made),
  /// neither owned, then makes `size` copies, all inactive.
  ObjectPool(T* original, engine::Transform* parent, std::int32_t size)
      : _original(original), _parent(parent ? &parent->object() : nullptr) {
    GrowPool(size);
  }

  /// The first free copy in order of creation, still inactive (the caller sets it up and activates it).
  /// When every copy is in use one more is made. Null only when no copy can be made (the template or the
  /// parent is gone).
  T* GetFromPool() {
    if (T* free = FirstFree()) return free;
    GrowPool(1);
    return FirstFree();
  }

  /// Makes `size` more copies of the template under the parent, each deactivated at once.
  void GrowPool(std::int32_t size) {
    T* original = _original.get();
    engine::Object* parent = _parent.get();
    if (!original || !parent) return;
    for (std::int32_t i = 0; i < size; ++i) {
      engine::Object* copy =
          original->world().templates().Instantiate(original->object(), &parent->transform());
      if (!copy) return;
      copy->SetActive(false);
      if (T* made = copy->template GetComponent<T>()) _pool.emplace_back(made);
    }
  }

  /// Every copy made so far that still exists, in order of creation.
  std::vector<T*> Copies() const {
    std::vector<T*> out;
    for (const auto& h : _pool)
      if (T* t = h.get()) out.push_back(t);
    return out;
  }

 private:
  T* FirstFree() const {
    for (const auto& h : _pool) {
      T* t = h.get();
      if (t && !t->object().activeInHierarchy()) return t;
    }
    return nullptr;
  }

  // Held through handles: the map that owns the copies may be torn down while the pool still exists.
  std::vector<engine::Handle<T>> _pool;
  engine::Handle<T> _original;
  engine::Handle<engine::Object> _parent;
};

}  // namespace game
