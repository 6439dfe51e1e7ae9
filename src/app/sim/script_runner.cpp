/*
 * Plays a parsed script against a world, one step at a time. Run hands each step to Execute, which
 * picks the Do overload for its action type. The overloads turn script points into screen
 * positions, feed them to the world's input, and run frames through step_ where the action takes
 * time; plain pointer and scroll steps run none, so the script has to advance frames itself. A
 * step that cannot be carried out throws Failed, which Run turns into the StepFailure that ends
 * the run. lastPosition_ lasts from step to step, so a pointer step without a point acts where
 * that pointer last was.
 */
#include "app/sim/script_runner.h"

#include <cmath>

#include "app/host/game_host.h"
#include "app/sim/expect_check.h"
#include "app/sim/object_lookup.h"
#include "app/sim/state_dump.h"
#include "app/sim/trace_writer.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/world.h"

namespace sim {
namespace {

// Two numbers in braces become the JSON array [x, y]; nlohmann builds an object only from pairs
// that start with a string.
nlohmann::json PointJson(engine::Vec2 p) { return {p.x, p.y}; }

std::string Describe(const engine::Vec3& v) {
  return "(" + nlohmann::json(v.x).dump() + ", " + nlohmann::json(v.y).dump() + ", " +
         nlohmann::json(v.z).dump() + ")";
}

}  // namespace

ScriptRunner::ScriptRunner(host::GameHost& host, TraceWriter& trace)
    : world_(host.world()), step_([&host] { host.Step(); }), trace_(trace) {}

ScriptRunner::ScriptRunner(engine::World& world, TraceWriter& trace)
    : world_(world), step_([&world] { world.Step(); }), trace_(trace) {}

std::optional<StepFailure> ScriptRunner::Run(const Script& script) {
  for (const ScriptStep& step : script.steps) {
    try {
      Execute(step);
    } catch (const Failed& f) {
      // A step that throws before RecordStep, such as a tap on a missing object, leaves just this
      // line; a failed expect has already recorded itself and leaves two.
      trace_.Write("step", "failed",
                   nlohmann::json{{"line", step.line}, {"text", step.text}, {"error", f.message}});
      trace_.Flush();
      return StepFailure{step.line, f.message};
    }
  }
  trace_.Flush();
  return std::nullopt;
}

void ScriptRunner::RunFrames(long count) {
  for (long i = 0; i < count; ++i) {
    step_();
    // Runs before the flush, so whatever the callback adds to the trace goes out with its own
    // frame.
    if (afterFrame_) afterFrame_();
    trace_.Flush();
  }
}

void ScriptRunner::Execute(const ScriptStep& step) {
  std::visit([&](const auto& action) { Do(step, action); }, step.action);
}

void ScriptRunner::RecordStep(const ScriptStep& step, const nlohmann::json& details) {
  nlohmann::ordered_json record{{"line", step.line}, {"text", step.text}};
  // The ordered record keeps "line" and "text" in front, while details is a plain json and yields
  // its keys alphabetically: a drag adds frames, from, pointer.
  for (auto it = details.begin(); it != details.end(); ++it) record[it.key()] = it.value();
  trace_.Write("step", step.command, record);
}

engine::Vec2 ScriptRunner::ToScreen(const ScriptPoint& point) const {
  if (!point.world) return {point.value.x, point.value.y};
  engine::Camera* camera = world_.mainCamera();
  if (!camera) throw Failed{"no main camera to project the world point " + Describe(point.value)};
  engine::Vec3 screen = camera->WorldToScreenPoint(point.value);
  // Negated so that a NaN depth is refused as well as zero and below.
  if (!(screen.z > 0.0f))
    throw Failed{"the world point " + Describe(point.value) + " is behind the main camera"};
  return {screen.x, screen.y};
}

// Press, Move and Release each store the position they send; pointer must lie in 0 to kMaxPointers
// - 1, as it indexes the array directly.
void ScriptRunner::Press(int pointer, engine::Vec2 at) {
  lastPosition_[pointer] = at;
  world_.input().PointerDown(pointer, at);
}
void ScriptRunner::Move(int pointer, engine::Vec2 at) {
  lastPosition_[pointer] = at;
  world_.input().PointerMove(pointer, at);
}
void ScriptRunner::Release(int pointer, engine::Vec2 at) {
  lastPosition_[pointer] = at;
  world_.input().PointerUp(pointer, at);
}

void ScriptRunner::Do(const ScriptStep& step, const AdvanceFrames& a) {
  RecordStep(step, {{"frames", a.count}});
  RunFrames(a.count);
}

void ScriptRunner::Do(const ScriptStep& step, const AdvanceSeconds& a) {
  // Rounds to the nearest frame: at 1/60 s per frame, 0.5 s gives 30 frames and 0.008 s (0.48 of a
  // frame) gives none. Truncating could lose a frame when the quotient falls just under a whole
  // number.
  long frames = std::lround(a.seconds / world_.config().frameTime);
  RecordStep(step, {{"frames", frames}});
  RunFrames(frames);
}

void ScriptRunner::Do(const ScriptStep& step, const PointerStep& a) {
  engine::Vec2 at = a.at ? ToScreen(*a.at) : lastPosition_[a.pointer];
  RecordStep(step, {{"pointer", a.pointer}, {"at", PointJson(at)}});
  switch (a.action) {
    case PointerAction::Press:
      Press(a.pointer, at);
      break;
    case PointerAction::Move:
      Move(a.pointer, at);
      break;
    case PointerAction::Release:
      Release(a.pointer, at);
      break;
    case PointerAction::Cancel:
      // Cancel sends no position, and lastPosition_ keeps its old value even when the step names a
      // point.
      world_.input().PointerCancel(a.pointer);
      break;
  }
}

// Takes a.frames + 2 frames in all: one after the press, one for each move and one after the
// release. With a.frames at 0 the pointer is released where it was pressed.
void ScriptRunner::Do(const ScriptStep& step, const DragStep& a) {
  engine::Vec2 from = ToScreen(a.from);
  RecordStep(step, {{"pointer", a.pointer}, {"from", PointJson(from)}, {"frames", a.frames}});
  Press(a.pointer, from);
  RunFrames(1);
  engine::Vec2 at = from;
  for (int i = 1; i <= a.frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(a.frames);
    // Between two world points the finger follows the ground line, projected anew each frame because
    // the camera may move during the drag (it follows a dragged pole).
    if (a.from.world && a.to.world) {
      at = ToScreen({true, a.from.value + (a.to.value - a.from.value) * t});
    } else {
      // With at least one screen point, the start stays at the pixel that was pressed, and only
      // the end is projected again each frame.
      at = from + (ToScreen(a.to) - from) * t;
    }
    Move(a.pointer, at);
    RunFrames(1);
  }
  Release(a.pointer, at);
  RunFrames(1);
}

void ScriptRunner::Do(const ScriptStep& step, const PinchStep& a) {
  RecordStep(step, {{"centre", PointJson(a.centre)}, {"from", a.from}, {"to", a.to}, {"frames", a.frames}});
  auto finger = [&](int side, float distance) {
    // The fingers lie level on both sides of the centre: for centre x 360 and distance 200 they
    // are at x 260 and 460.
    return a.centre + engine::Vec2(side * distance * 0.5f, 0.0f);
  };
  Press(0, finger(-1, a.from));
  Press(1, finger(1, a.from));
  RunFrames(1);
  for (int i = 1; i <= a.frames; ++i) {
    float d = a.from + (a.to - a.from) * (static_cast<float>(i) / static_cast<float>(a.frames));
    Move(0, finger(-1, d));
    Move(1, finger(1, d));
    RunFrames(1);
  }
  // The loop's last distance is out of scope here, so the stored positions serve; without any
  // moves they are still those of the press.
  Release(0, lastPosition_[0]);
  Release(1, lastPosition_[1]);
  RunFrames(1);
}

void ScriptRunner::Do(const ScriptStep& step, const ScrollStep& a) {
  RecordStep(step, {{"dy", a.deltaY}});
  world_.input().Scroll(a.deltaY);
}

void ScriptRunner::Do(const ScriptStep& step, const TapStep& a) {
  engine::Object* object = FindObjectByPath(world_, a.path);
  if (!object) throw Failed{"no object '" + a.path + "' in the loaded scenes"};
  // Found once, before the press, so the release hits the same pixel even if the element moves
  // during the frame between.
  std::optional<engine::Vec2> centre = engine::ScreenRectCenter(*object);
  if (!centre) throw Failed{"object '" + a.path + "' is not an active UI element"};
  RecordStep(step, {{"path", a.path}, {"at", PointJson(*centre)}});
  Press(0, *centre);
  RunFrames(1);
  Release(0, *centre);
  RunFrames(1);
}

void ScriptRunner::Do(const ScriptStep& step, const DumpStep& a) {
  RecordStep(step, nlohmann::json::object());
  StateJson state = DumpState(world_, DumpOptions{a.objects});
  // The line already carries them.
  state.erase("frame");
  // Left in, the two would reappear as "data_frame" and "data_time", because the writer renames
  // members that clash with its leading keys.
  state.erase("time");
  state["line"] = step.line;
  trace_.Write("state", "dump", state);
}

void ScriptRunner::Do(const ScriptStep& step, const ExpectStep& a) {
  RecordStep(step, {{"expected", a.expected}});
  if (auto why = CheckExpect(world_, a)) throw Failed{step.text + ": " + *why};
}

}  // namespace sim
