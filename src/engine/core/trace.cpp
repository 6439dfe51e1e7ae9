/*
 * Keeps the one process-wide sink in a function-local static, so it is constructed on first use,
 * whichever caller comes first.
 */
#include "engine/core/trace.h"

#include <utility>

namespace engine::trace {
namespace {
Sink& TheSink() {
  static Sink sink;
  return sink;
}
}  // namespace

void SetSink(Sink sink) { TheSink() = std::move(sink); }

bool Active() { return static_cast<bool>(TheSink()); }

void Record(std::string_view kind, std::string_view name, const Json& data) {
  if (const Sink& sink = TheSink()) sink(kind, name, data);
}

}  // namespace engine::trace
