#pragma once
// The desktop game's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace desktop {

/// A picture of the window written after a frame of a script run.
struct ScreenshotRequest {
  long frame = 0;  ///< frames run so far when it is taken, 1 or more
  std::filesystem::path file;
};

struct DesktopOptions {
  std::filesystem::path contentDir = WF_DEFAULT_CONTENT_DIR;
  /// None: the per-user folder SDL names (SDL_GetPrefPath).
  std::optional<std::filesystem::path> dataDir;
  std::uint64_t seed = 1;
  /// The drawable size in pixels; none: a portrait window that fits the display (720x1280 for a
  /// script run, as the headless runner).
  std::optional<int> screenWidth, screenHeight;
  /// The pixel ratio the game lays its UI out for; none: the window's.
  std::optional<float> pixelRatio;
  /// A script run: the steps run in the window frame after frame, then the program quits.
  std::optional<std::filesystem::path> scriptFile;
  std::vector<ScreenshotRequest> screenshots;
  /// Frames after the script; in play, the frames after which the program quits (none: play on).
  std::optional<long> frames;
  std::optional<std::filesystem::path> traceFile;
  std::optional<std::filesystem::path> stateFile;
  /// Frames to time part by part after the script (step, draw list, GL submission, finish).
  std::optional<long> benchFrames;
  /// Frames of a script run after which the window's GL context is replaced by a new one and the
  /// renderer rebuilds everything it drew with (its life cycle, checked by the desktop tests).
  std::vector<long> newContextFrames;
};

struct ParsedDesktopOptions {
  std::optional<DesktopOptions> options;
  int exitCode = 0;
};

/// Help goes to `out`, errors to `err`; exit code 0 after --help, 2 for a refused line.
ParsedDesktopOptions ParseDesktopOptions(int argc, const char* const* argv, std::ostream& out,
                                         std::ostream& err);

}  // namespace desktop
