#include "engine/core/trace.h"

namespace engine::trace {
namespace {
Sink& CurrentSink() {
  static Sink sink;
  return sink;
}
}  // namespace

void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
bool Active() { return static_cast<bool>(CurrentSink()); }
void Record(std::string_view kind, std::string_view name, const Json& data) {
  if (auto& sink = CurrentSink()) sink(kind, name, data);
}

}  // namespace engine::trace
