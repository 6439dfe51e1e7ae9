#pragma once
// wirefield-solve's command line.
#include <optional>
#include <ostream>
#include <string>

#include "tools/solver/game_solver.h"

namespace solver {

struct SolveCommand {
  SolveOptions solve;  ///< dataDir empty: a fresh temporary folder
  std::string out;           ///< the script's file; empty: standard output (unless report)
  std::string startSaveOut;  ///< where the start save goes; empty: nowhere
  bool report = false;
  long chain = 0;  ///< orders of the long play; 0: none
};

struct ParsedSolveCommand {
  std::optional<SolveCommand> command;
  int exitCode = 0;
};

/// Help goes to `out`, errors to `err`; exit code 0 after --help, 2 for a refused line.
ParsedSolveCommand ParseSolveCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace solver
