#pragma once
// wirefield-soak's command line.
#include <filesystem>
#include <optional>
#include <ostream>

namespace solver {

struct SoakOptions {
  std::filesystem::path script;
  long orders = 0;      ///< the orders the play completes; any other count fails the run
  long baseline = 100;  ///< the order whose resident memory the last is compared with
  long every = 100;     ///< print the resident memory every so many orders
  std::filesystem::path contentDir = WF_DEFAULT_CONTENT_DIR;
};

struct ParsedSoakOptions {
  std::optional<SoakOptions> options;
  int exitCode = 0;
};

/// Help goes to `out`, errors to `err`; exit code 0 after --help, 2 for a refused line.
ParsedSoakOptions ParseSoakOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace solver
