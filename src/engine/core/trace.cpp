/*
 * Keeps one process-wide hub and passes each record on synchronously, to the sink first and then
 * to the listeners.
 */
#include "engine/core/trace.h"

#include <utility>
#include <vector>

namespace engine::trace {
namespace {
struct Hub {
  Sink sink;
  std::vector<std::pair<int, Sink>> listeners;
  int lastId = 0;
};
Hub& TheHub() {
  static Hub hub;
  return hub;
}
}  // namespace

void SetSink(Sink sink) { TheHub().sink = std::move(sink); }

int AddListener(Sink listener) {
  Hub& hub = TheHub();
  // Ids count up from 1 and are not reused, so a stale id cannot remove a later listener.
  hub.listeners.emplace_back(++hub.lastId, std::move(listener));
  return hub.lastId;
}

void RemoveListener(int id) {
  std::erase_if(TheHub().listeners, [id](const auto& l) { return l.first == id; });
}

bool Active() {
  const Hub& hub = TheHub();
  return static_cast<bool>(hub.sink) || !hub.listeners.empty();
}

void Record(std::string_view kind, std::string_view name, const Json& data) {
  Hub& hub = TheHub();
  if (hub.sink) hub.sink(kind, name, data);
  if (hub.listeners.empty()) return;
  // A listener may add or remove listeners (a settings change): walk a copy.
  auto listeners = hub.listeners;
  // A listener removed during this walk still gets the current record; one added hears the next.
  for (const auto& [id, listener] : listeners) listener(kind, name, data);
}

}  // namespace engine::trace
