#pragma once
// The runner's trace: one JSON object per line, {"frame":N,"time":T,"kind":K,"name":X, ...data}.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

namespace engine {
class World;
}

namespace sim {

/// Writes trace lines to a stream it does not own.
class TraceWriter {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  /// The world whose frame count and game time stamp each line (not owned); null stamps frame 0, time 0.
  void SetClock(const engine::World* world) { clock_ = world; }

  /// An object's members follow the four leading keys (a member named like one of them is written as
  /// "data_<key>"); any other value is written under "data".
  void Write(std::string_view kind, std::string_view name, const nlohmann::json& data);
  void Write(std::string_view kind, std::string_view name, const nlohmann::ordered_json& data);
  void Flush() { out_.flush(); }
  /// False once a write to the stream has failed.
  bool ok() const { return static_cast<bool>(out_); }

 private:
  template <class J>
  void WriteLine(std::string_view kind, std::string_view name, const J& data);

  std::ostream& out_;
  const engine::World* clock_ = nullptr;
};

/// Sends every engine::trace::Record to a writer (not owned) while it lives; on leaving it also clears the
/// writer's clock, whose world may be gone next.
class TraceSinkGuard {
 public:
  explicit TraceSinkGuard(TraceWriter& writer);
  ~TraceSinkGuard();
  TraceSinkGuard(const TraceSinkGuard&) = delete;
  TraceSinkGuard& operator=(const TraceSinkGuard&) = delete;

 private:
  TraceWriter& writer_;
};

}  // namespace sim
