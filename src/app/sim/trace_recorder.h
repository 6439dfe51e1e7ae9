#pragma once
// The runner's trace as the host's recorder: the sink is set before the world exists and taken away
// before the world goes, and the world's frames stamp the lines meanwhile.
#include <optional>

#include "app/host/run_recorder.h"
#include "app/sim/trace_writer.h"

namespace sim {

class TraceRecorder final : public host::RunRecorder {
 public:
  /// The writer is not owned and must outlive the recorder.
  explicit TraceRecorder(TraceWriter& writer) : writer_(writer) {}
  ~TraceRecorder() override { Stop(); }
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  void Start() override {
    if (!guard_) guard_.emplace(writer_);
  }
  void WorldReady(const engine::World& world) override { writer_.SetClock(&world); }
  void Stop() override { guard_.reset(); }

 private:
  TraceWriter& writer_;
  std::optional<TraceSinkGuard> guard_;
};

}  // namespace sim
