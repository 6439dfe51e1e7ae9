#pragma once
// The runner as a function: everything main() does, with the streams given, so tests can run it.
#include <functional>
#include <ostream>

namespace engine {
class ComponentRegistry;
}

namespace sim {

/// What a caller may add to a run: component types beyond the engine's and the game's (tools, tests).
struct SimHooks {
  std::function<void(engine::ComponentRegistry&)> registerTypes;
};

/// Parses the command line, runs the world and returns the exit code (see exit_codes.h). The trace goes
/// to `out` unless --trace names a file; help goes to `out`; messages go to `err`.
int RunSim(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const SimHooks& hooks = {});
/// The same on standard output and standard error.
int RunSim(int argc, const char* const* argv);

}  // namespace sim
