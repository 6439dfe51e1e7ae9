#pragma once
// The base of scene components that exist once per run: the instance is registered in its World's run
// state at creation or found on demand, and a second copy in the same World removes itself.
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
  static T* Instance(engine::World& world) {
    engine::Handle<T>& registered = RegisteredIn(world);
    if (!registered) registered = engine::Handle<T>(world.FindObjectOfType<T>());
    return registered.get();
  }

 protected:
  /// Registers this component, or removes it when another instance is already registered.
  void Awake() override {
    engine::Handle<T>& registered = RegisteredIn(world());
    T* current = registered.get();
    if (!current) {
      registered = engine::Handle<T>(static_cast<T*>(this));
    } else if (current != static_cast<T*>(this)) {
      DestroySelf();
    }
  }

 private:
  // The run's registration of T; a type of its own per T, so each singleton has its own slot.
  struct Registration {
    engine::Handle<T> instance;
  };
  static engine::Handle<T>& RegisteredIn(engine::World& world) {
    return world.runState().Get<Registration>().instance;
  }

  // The component only, not its object; at the end of the frame, as play is running.
  void DestroySelf() { world().Destroy(*this); }
};

}  // namespace game
