#pragma once
// Multicast events: callbacks raised synchronously in subscription order.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/trace.h"

namespace engine {

using SubscriptionId = std::uint64_t;

/// A list of callbacks, each tied to the lifetime of its owner: once the owner is gone the callback is
/// never called again, so an event that outlives a map cannot reach that map's components.
/// Unsubscribing (even the running callback) during a raise is safe; callbacks added during a raise
/// are first called by the next raise. A named event is recorded in the trace each time it is raised
/// while a recorder is set (trace::SetSink); without one its arguments are never turned into JSON.
template <class... Args>
class Event {
 public:
  explicit Event(const char* traceName = nullptr) : traceName_(traceName) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  SubscriptionId Subscribe(const Lifetime& owner, std::function<void(Args...)> callback) {
    auto entry = std::make_shared<Entry>();
    entry->id = ++lastId_;
    entry->owner = owner.Watch();
    entry->callback = std::move(callback);
    entries_.push_back(std::move(entry));
    return lastId_;
  }

  void Unsubscribe(SubscriptionId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
    }
  }

  /// Ends every subscription of `owner`.
  void UnsubscribeAll(const Lifetime& owner) {
    auto watch = owner.Watch();
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
      bool same = !e->owner.owner_before(watch) && !watch.owner_before(e->owner);
      if (same) e->removed = true;
      return same;
    });
  }

  /// The number of callbacks whose owners are alive.
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e->owner.expired() ? 0 : 1;
    return n;
  }
  bool HasListeners() const { return ListenerCount() > 0; }
  /// The name the trace records this event's raises under; null for an event that is not recorded.
  const char* traceName() const { return traceName_; }

  void Raise(Args... args) {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->owner.expired(); });
    if (traceName_ && trace::Active()) {
      trace::Json list = trace::Json::array();
      (list.push_back(ToTraceValue(args)), ...);
      trace::Record("event", traceName_, {{"args", list}, {"listeners", entries_.size()}});
    }
    if (entries_.empty()) return;
    // The raise may destroy this event's owner: only the snapshot is touched after the first call.
    auto snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->removed || e->owner.expired()) continue;
      e->callback(args...);
    }
  }

 private:
  struct Entry {
    SubscriptionId id = 0;
    std::weak_ptr<const void> owner;
    std::function<void(Args...)> callback;
    bool removed = false;
  };
  const char* traceName_;
  SubscriptionId lastId_ = 0;
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
