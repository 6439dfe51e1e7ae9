#pragma once
// The runner's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace sim {

struct SimOptions {
  std::filesystem::path contentDir = WF_DEFAULT_CONTENT_DIR;
  /// None: a fresh temporary folder made for this run.
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> scriptFile;
  /// A recorded play to prove (see play_replay.h); the run then does nothing else.
  std::optional<std::filesystem::path> verifyFile;
  /// Where to write the run as a recorded play (script, start save, final state).
  std::optional<std::filesystem::path> recordFile;
  /// Frames run after the script.
  long frames = 0;
  /// None: standard output.
  std::optional<std::filesystem::path> traceFile;
  std::optional<std::filesystem::path> stateFile;
  /// The object filter of the final state dump; none: no object list.
  std::optional<std::string> stateObjects;
  std::uint64_t seed = 1;
  /// Seconds per frame.
  double frameTime = 1.0 / 60.0;
  int screenWidth = 720;    ///< pixels
  int screenHeight = 1280;  ///< pixels
  float pixelRatio = 1.0f;  ///< physical pixels per dp
  /// Records in the trace the sounds and vibrations the desktop and web games would play.
  bool feedback = false;
};

/// Either options to run with, or the exit code to leave with (0 after --help, 2 for a refused line).
struct ParsedOptions {
  std::optional<SimOptions> options;
  int exitCode = 0;
};

/// Help goes to `out`, errors to `err`.
ParsedOptions ParseSimOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace sim
