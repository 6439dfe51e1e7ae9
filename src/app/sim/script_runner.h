#pragma once
// Carries out a parsed script on a world: input goes through the world's input path, frames are run
// with World::Step, and every step is recorded in the trace.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/sim/script.h"

namespace engine {
class World;
}
namespace host {
class GameHost;
}

namespace sim {

class TraceWriter;

/// A step that failed: an expect that did not hold, or one that could not be carried out.
struct StepFailure {
  int line = 0;
  std::string message;
};

class ScriptRunner {
 public:
  /// Neither is owned; both must outlive the runner. Frames are the host's steps.
  ScriptRunner(host::GameHost& host, TraceWriter& trace);
  /// A bare world (tests that build one by hand): frames are its own steps.
  ScriptRunner(engine::World& world, TraceWriter& trace);

  /// Runs the steps in order; the first that fails ends the run and is returned.
  std::optional<StepFailure> Run(const Script& script);
  /// Runs `count` frames.
  void RunFrames(long count);
  /// Called after every frame the runner runs (a window draws and takes its screenshots there); the
  /// headless runner sets none.
  void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

 private:
  struct Failed {
    std::string message;
  };
  void Execute(const ScriptStep& step);
  void Do(const ScriptStep& step, const AdvanceFrames& a);
  void Do(const ScriptStep& step, const AdvanceSeconds& a);
  void Do(const ScriptStep& step, const PointerStep& a);
  void Do(const ScriptStep& step, const DragStep& a);
  void Do(const ScriptStep& step, const PinchStep& a);
  void Do(const ScriptStep& step, const ScrollStep& a);
  void Do(const ScriptStep& step, const TapStep& a);
  void Do(const ScriptStep& step, const DumpStep& a);
  void Do(const ScriptStep& step, const ExpectStep& a);

  /// Screen pixels of a script point, world points projected through the main camera as it is now.
  engine::Vec2 ToScreen(const ScriptPoint& point) const;
  void Press(int pointer, engine::Vec2 at);
  void Move(int pointer, engine::Vec2 at);
  void Release(int pointer, engine::Vec2 at);
  void RecordStep(const ScriptStep& step, const nlohmann::json& details);

  engine::World& world_;
  std::function<void()> step_;
  TraceWriter& trace_;
  std::array<engine::Vec2, kMaxPointers> lastPosition_{};
  std::function<void()> afterFrame_;
};

}  // namespace sim
