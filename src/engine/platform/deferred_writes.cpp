/*
 * Keeps keyed callbacks in a small vector searched linearly, so first-request order survives
 * replacement until EndStep drains it.
 */
#include "engine/platform/deferred_writes.h"

#include <algorithm>

namespace engine {

void DeferredWrites::Request(Key key, std::function<void()> write) {
  if (!inStep_) {
    write();
    return;
  }
  auto it = std::find_if(pending_.begin(), pending_.end(), [key](const auto& p) { return p.first == key; });
  if (it != pending_.end()) {
    it->second = std::move(write);
    return;
  }
  pending_.emplace_back(key, std::move(write));
}

bool DeferredWrites::Pending(Key key) const {
  return std::any_of(pending_.begin(), pending_.end(), [key](const auto& p) { return p.first == key; });
}

void DeferredWrites::EndStep() {
  // Cleared before the loop, so a write that calls Request runs its own at once instead of
  // queueing it.
  inStep_ = false;
  auto writes = std::move(pending_);
  // A moved-from vector has unspecified contents; this guarantees an empty queue.
  pending_.clear();
  for (auto& [key, write] : writes) write();
}

}  // namespace engine
