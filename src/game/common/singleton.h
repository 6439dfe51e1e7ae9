#pragma once
// The base of scene components that exist once: the instance is registered at creation or found on
// demand, and a second copy removes itself.
#include "engine/core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/world.h"

namespace game {

/// T is the deriving class. The registered instance is held weakly: a destroyed one reads as none.
template <class T>
class Singleton : public engine::Component {
 public:
  /// The live instance of T in `world`; when none is registered, the first active T in the loaded
  /// scenes (which becomes the registered one). Null when there is none. Not owned.
  static T* Instance(const engine::World& world) {
    T* current = instance_.get();
    if (!current || &current->world() != &world) {
      current = world.FindObjectOfType<T>();
      instance_ = engine::Handle<T>(current);
    }
    return current;
  }

 protected:
  /// Registers this component, or removes it when another instance is already registered.
  void Awake() override {
    T* current = instance_.get();
    if (!current) {
      instance_ = engine::Handle<T>(static_cast<T*>(this));
    } else if (current != static_cast<T*>(this)) {
      DestroySelf();
    }
  }

 private:
  // The component only, not its object; at the end of the frame, as play is running.
  void DestroySelf() { world().Destroy(*this); }

  inline static engine::Handle<T> instance_;
};

}  // namespace game
