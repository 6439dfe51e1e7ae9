#pragma once
// A runner script: the parsed steps of a text file, each with the line it came from.
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/pointer_handler.h"

namespace sim {

/// A point given in the script: screen pixels (bottom-left origin) or a world point that is projected
/// through the main camera when the step runs.
struct ScriptPoint {
  bool world = false;
  engine::Vec3 value{0.0f};  ///< x, y pixels (z unused), or x, y, z world units
};

/// Runs `count` frames.
struct AdvanceFrames {
  long count = 0;
};
/// Runs the whole number of frames nearest to `seconds` of game time.
struct AdvanceSeconds {
  double seconds = 0.0;
};

enum class PointerAction { Press, Move, Release, Cancel };
/// One raw pointer event; a release without a point happens where the pointer last was. A cancel (the
/// system took the pointer away) has no point.
struct PointerStep {
  PointerAction action = PointerAction::Press;
  int pointer = 0;
  std::optional<ScriptPoint> at;
  /// The mouse button of a press (a right or middle drag pans the view).
  engine::PointerButton button = engine::PointerButton::Primary;
};

/// Press at `from`, one move per frame over `frames` frames to `to`, release there.
struct DragStep {
  ScriptPoint from;
  ScriptPoint to;
  int frames = 1;
  int pointer = 0;
  engine::PointerButton button = engine::PointerButton::Primary;
};

/// Fingers 0 and 1 on a horizontal line through `centre`, `from` pixels apart, moved to `to` apart.
struct PinchStep {
  engine::Vec2 centre{0.0f};
  float from = 0.0f;
  float to = 0.0f;
  int frames = 1;
};

/// Wheel movement, delivered with the next frame.
struct ScrollStep {
  float deltaY = 0.0f;
};

/// Press and release pointer 0 at the centre of the screen rectangle of the object at `path`.
struct TapStep {
  std::string path;
};

/// The player's "back" (Escape, a phone's back button), delivered with the next frame.
struct BackStep {};

/// Writes a state record into the trace; `objects` is the object filter ("*" for every object).
struct DumpStep {
  std::optional<std::string> objects;
};

/// A check that fails the run when it does not hold.
struct ExpectStep {
  enum class Kind { State, Active, Text };
  Kind kind = Kind::State;
  std::string pointer;  ///< State: JSON pointer into the state dump ("/money")
  std::string path;     ///< Active, Text: object path
  nlohmann::json expected;
};

using ScriptAction = std::variant<AdvanceFrames, AdvanceSeconds, PointerStep, DragStep, PinchStep, ScrollStep,
                                  TapStep, BackStep, DumpStep, ExpectStep>;

struct ScriptStep {
  int line = 0;         ///< 1-based line of the script text
  std::string text;     ///< the line without its comment, trimmed
  std::string command;  ///< the first word ("press", "expect", ...)
  ScriptAction action;
};

struct Script {
  std::vector<ScriptStep> steps;
};

/// One fault of a script text.
struct ScriptIssue {
  int line = 0;
  std::string message;
};

/// Every fault of a script, found before any step runs.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(std::vector<ScriptIssue> issues);
  const std::vector<ScriptIssue>& issues() const { return issues_; }

 private:
  std::vector<ScriptIssue> issues_;
};

/// Pointer ids a script may use: ten fingers.
inline constexpr int kMaxPointers = 10;

}  // namespace sim
