/*
 * Reads the snapshot tool's command line into SnapshotOptions, or into an exit code for help and
 * refused lines. CLI11 checks files, folders and plain numbers during the parse; the screen size
 * and the look point arrive as text and are parsed afterwards. Those later checks throw CLI11's
 * own ValidationError inside the same try, so all refusals share one handler. Paths are copied
 * into the options only after everything has passed.
 */
#include "app/snapshot/snapshot_options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>

#include "app/sim/exit_codes.h"
#include "app/sim/option_checks.h"

namespace snapshot {
namespace {

constexpr int kMinSide = 16, kMaxSide = 8192;

/// "X,Y,Z,DISTANCE": four finite numbers, the distance above 0.
std::optional<std::array<float, 4>> ParseLook(const std::string& text) {
  std::array<float, 4> v{};
  int used = 0;
  // %n stores how many characters were read and is not counted in the result. "1,2,3,4x" yields
  // four numbers but used is 7 against a size of 8, so trailing text is refused.
  if (std::sscanf(text.c_str(), "%f,%f,%f,%f%n", &v[0], &v[1], &v[2], &v[3], &used) != 4 ||
      used != static_cast<int>(text.size()))
    return std::nullopt;
  // Needed because %f also accepts "nan" and "inf".
  for (float f : v)
    if (!std::isfinite(f)) return std::nullopt;
  // A distance of 0 would put the camera on the very point it should look at.
  if (!(v[3] > 0.0f)) return std::nullopt;
  return v;
}

}  // namespace

ParsedSnapshotOptions ParseSnapshotOptions(int argc, const char* const* argv, std::ostream& out,
                                           std::ostream& err) {
  SnapshotOptions o;
  std::string file, content = o.contentDir.string(), script, screen, look;
  CLI::App app("Plays a runner script on the content without a display and writes the last frame as a PNG.",
               "wirefield-snapshot");
  app.add_option("--out", file, "the PNG to write")->required();
  app.add_option("--content", content, "content folder (scenes.json, scenes, templates)")
      ->check(CLI::ExistingDirectory)
      ->default_str(content);
  auto* scriptOpt =
      app.add_option("--script", script, "runner script to play first")->check(CLI::ExistingFile);
  app.add_option("--frames", o.frames, "frames to run after the script (default 120)")
      ->check(sim::kFrameCountCheck);
  auto* screenOpt = app.add_option("--screen", screen,
                                   "picture size in pixels and pixel ratio, WIDTHxHEIGHT[@RATIO] "
                                   "(default 720x1280@1; each side 16 to 8192)");
  app.add_option("--seed", o.seed, "seed of the random source (default 1)")->check(sim::kSeedCheck);
  auto* lookOpt = app.add_option("--look", look,
                                 "X,Y,Z,DISTANCE: the main camera looks down at that point from that "
                                 "distance for the picture (the map's usual side and pitch)");
  try {
    app.parse(argc, argv);
    if (screenOpt->count() > 0) {
      // Both limits are inclusive: 16x8192 passes, while 720x8 parses but is refused for its
      // height. The parser writes straight into o, which is discarded when this throws.
      if (!sim::ParseScreenSize(screen, o.width, o.height, o.pixelRatio) || o.width < kMinSide ||
          o.height < kMinSide || o.width > kMaxSide || o.height > kMaxSide)
        throw CLI::ValidationError("--screen", "expected WIDTHxHEIGHT with sides from 16 to 8192 pixels, "
                                               "optionally @RATIO above 0 and at most 4, found '" +
                                                   screen + "'");
    }
    if (lookOpt->count() > 0) {
      o.look = ParseLook(look);
      if (!o.look)
        throw CLI::ValidationError("--look", "expected X,Y,Z,DISTANCE with a distance above 0, found '" +
                                                 look + "'");
    }
  } catch (const CLI::CallForHelp& e) {
    // Caught ahead of its base class ParseError, so that help returns kExitOk. --help works
    // without the required --out, since CLI11 handles the help flag before it checks required
    // options.
    app.exit(e, out, err);
    return {std::nullopt, sim::kExitOk};
  } catch (const CLI::ParseError& e) {
    app.exit(e, out, err);
    return {std::nullopt, sim::kExitUsage};
  }
  // Needs no count test, as the parse fails without --out; content likewise holds either the given
  // folder or the default.
  o.out = file;
  o.contentDir = content;
  if (scriptOpt->count() > 0) o.scriptFile = script;
  return {std::move(o), sim::kExitOk};
}

}  // namespace snapshot
