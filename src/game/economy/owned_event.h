#pragma once
// An event that everyone may subscribe to and only its owning class may raise.
#include <functional>

#include "engine/core/event.h"

namespace game {

/// Wraps an engine::Event; `Owner` alone reaches Raise.
template <class Owner, class... Args>
class OwnedEvent {
 public:
  explicit OwnedEvent(const char* traceName) : event_(traceName) {}

  /// The callback ends with `owner`'s lifetime, or at Unsubscribe.
  engine::SubscriptionId Subscribe(const engine::Lifetime& owner, std::function<void(Args...)> callback) {
    return event_.Subscribe(owner, std::move(callback));
  }
  void Unsubscribe(engine::SubscriptionId id) { event_.Unsubscribe(id); }
  void UnsubscribeAll(const engine::Lifetime& owner) { event_.UnsubscribeAll(owner); }
  std::size_t ListenerCount() const { return event_.ListenerCount(); }
  bool HasListeners() const { return event_.HasListeners(); }
  const char* traceName() const { return event_.traceName(); }

 private:
  friend Owner;
  void Raise(Args... args) { event_.Raise(args...); }
  engine::Event<Args...> event_;
};

}  // namespace game
