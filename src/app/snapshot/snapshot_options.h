#pragma once
// wirefield-snapshot's command line.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

namespace snapshot {

struct SnapshotOptions {
  std::filesystem::path out;
  std::filesystem::path contentDir = WF_DEFAULT_CONTENT_DIR;
  std::optional<std::filesystem::path> scriptFile;
  /// Frames run after the script.
  long frames = 120;
  int width = 720;          ///< pixels
  int height = 1280;        ///< pixels
  float pixelRatio = 1.0f;  ///< physical pixels per dp
  std::uint64_t seed = 1;
  /// The point the main camera looks down at for the picture, and its distance: x, y, z, distance.
  std::optional<std::array<float, 4>> look;
};

struct ParsedSnapshotOptions {
  std::optional<SnapshotOptions> options;
  int exitCode = 0;
};

/// Help goes to `out`, errors to `err`; exit code 0 after --help, 2 for a refused line.
ParsedSnapshotOptions ParseSnapshotOptions(int argc, const char* const* argv, std::ostream& out,
                                           std::ostream& err);

}  // namespace snapshot
