#pragma once
// The trace hub: where everything the game does is recorded (events, scene changes, file writes,
// reports) for tests and bug reports. One sink records it (the runner's trace file). Nothing reacts to
// the trace: effects such as sound hang on the game's own events. Without a sink nothing is built: code
// that reports asks Active() before it makes a record's data.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::trace {

using Json = nlohmann::json;
/// kind: "event", "scene", "file", "analytics", ...; name: what happened; data: its details.
using Sink = std::function<void(std::string_view kind, std::string_view name, const Json& data)>;

/// The recorder; empty to stop recording.
void SetSink(Sink sink);
/// Whether anything records: only then is a record's data worth making.
bool Active();
/// Hands one record to the sink, if there is one.
void Record(std::string_view kind, std::string_view name, const Json& data);

}  // namespace engine::trace

namespace engine {

/// Turns an event argument into its trace form. Arithmetic types and enums are built in; other types
/// provide an ADL-visible `nlohmann::json TraceValue(const T&)` next to their declaration.
template <class T>
nlohmann::json ToTraceValue(const T& value) {
  if constexpr (requires { TraceValue(value); }) {
    return TraceValue(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return value;
  } else if constexpr (std::is_pointer_v<T>) {
    if (value == nullptr) return nullptr;
    return ToTraceValue(*value);
  } else {
    static_assert(sizeof(T) == 0, "give this type a TraceValue(const T&) overload");
  }
}

}  // namespace engine
