/*
 * Turns the command line into a DesktopOptions, or into an exit code without options when the
 * program should stop. CLI11 parses into local strings and numbers first, then checks on single
 * values and on combinations of options run in the same try block, so their errors are reported
 * just like CLI11's own. Only after everything has passed are the remaining locals copied into the
 * result, where an empty optional means the option was not given.
 */
#include "app/desktop/desktop_options.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "app/sim/exit_codes.h"
#include "app/sim/option_checks.h"

namespace desktop {
namespace {

/// "FRAME:FILE" with FRAME a whole number above 0 and a file name after the colon.
std::optional<ScreenshotRequest> ParseScreenshot(const std::string& text) {
  // The first colon splits the text, so the file name may hold more of them: "30:C:/a.png" is
  // frame 30 and file "C:/a.png". "30:" is refused for its missing name.
  auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return std::nullopt;
  long frame = 0;
  // The number must end exactly at the colon: "12x:a.png" stops at the x and is refused, as are an
  // empty number and one too large for a long.
  auto [end, ec] = std::from_chars(text.data(), text.data() + colon, frame);
  if (ec != std::errc() || end != text.data() + colon || frame < 1) return std::nullopt;
  return ScreenshotRequest{frame, text.substr(colon + 1)};
}

}  // namespace

ParsedDesktopOptions ParseDesktopOptions(int argc, const char* const* argv, std::ostream& out,
                                         std::ostream& err) {
  DesktopOptions o;
  std::string content = o.contentDir.string(), dataDir, script, trace, state, screen;
  std::vector<std::string> shots;
  long frames = 0, benchFrames = 0;
  CLI::App app("Wirefield, the desktop game. With --script it plays a runner script in the window and quits.",
               "wirefield");
  app.add_option("--content", content, "content folder (scenes.json, scenes, templates)")
      ->check(CLI::ExistingDirectory)
      ->default_str(content);
  auto* dataOpt = app.add_option("--data-dir", dataDir, "save folder (default: the per-user data folder)");
  app.add_option("--seed", o.seed, "seed of the random source (default 1)")->check(sim::kSeedCheck);
  auto* screenOpt = app.add_option("--screen", screen,
                                   "drawable size in pixels and pixel ratio, WIDTHxHEIGHT[@RATIO] (default: "
                                   "fits the display, the display's ratio; 720x1280 with --script)");
  auto* scriptOpt = app.add_option("--script", script, "runner script to play in the window, then quit")
                        ->check(CLI::ExistingFile);
  auto* shotOpt = app.add_option("--screenshot", shots,
                                 "FRAME:FILE: write a PNG of the window after that frame (with --script)");
  auto* framesOpt =
      app.add_option("--frames", frames, "frames to run after the script, or in play before quitting")
          ->check(sim::kFrameCountCheck);
  auto* traceOpt = app.add_option("--trace", trace, "trace file of a script run, JSON lines");
  auto* stateOpt = app.add_option("--state", state, "final state dump of a script run, one JSON object");
  auto* benchOpt =
      app.add_option("--bench-frames", benchFrames,
                     "after the script, time this many frames part by part and print the medians")
          ->check(sim::kFrameCountCheck);
  auto* contextOpt =
      app.add_option("--new-context", o.newContextFrames,
                     "FRAME: after that frame of a script run, draw on a new GL context (repeatable)")
          ->check(CLI::PositiveNumber);
  try {
    app.parse(argc, argv);
    if (screenOpt->count() > 0) {
      int w = 0, h = 0;
      float ratio = 1.0f;
      if (!sim::ParseScreenSize(screen, w, h, ratio))
        throw CLI::ValidationError("--screen",
                                   "expected WIDTHxHEIGHT in whole pixels above 0, optionally @RATIO above 0 "
                                   "and at most 4, found '" +
                                       screen + "'");
      o.screenWidth = w;
      o.screenHeight = h;
      // Without an '@' the optional stays empty, so the window's own ratio applies instead of the
      // local 1.0.
      if (screen.find('@') != std::string::npos) o.pixelRatio = ratio;
    }
    for (const std::string& s : shots) {
      auto shot = ParseScreenshot(s);
      if (!shot)
        throw CLI::ValidationError("--screenshot",
                                   "expected FRAME:FILE with FRAME 1 or more, found '" + s + "'");
      o.screenshots.push_back(*shot);
    }
    // A benchmark counts as a script run here, so --bench-frames alone also admits the options
    // checked below.
    bool scripted = scriptOpt->count() > 0 || benchOpt->count() > 0;
    if (!scripted && (shotOpt->count() > 0 || traceOpt->count() > 0 || stateOpt->count() > 0))
      throw CLI::ValidationError("--screenshot, --trace and --state", "need --script");
    if (!scripted && contextOpt->count() > 0) throw CLI::ValidationError("--new-context", "needs --script");
    if (dataOpt->count() > 0 && dataDir.empty())
      throw CLI::ValidationError("--data-dir", "must name a folder");
    // Testing for existence first lets a folder that is not there yet pass; only an existing path
    // of another kind is refused.
    if (dataOpt->count() > 0 && std::filesystem::exists(dataDir) && !std::filesystem::is_directory(dataDir))
      throw CLI::ValidationError("--data-dir", "'" + dataDir + "' is not a folder");
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it must be caught first, or --help would end with
    // the usage code. The value app.exit returns is dropped in favour of the program's own codes.
    app.exit(e, out, err);
    return {std::nullopt, sim::kExitOk};
  } catch (const CLI::ParseError& e) {
    app.exit(e, out, err);
    return {std::nullopt, sim::kExitUsage};
  }
  o.contentDir = content;
  // Copied only when given, so that "not given" stays distinct from an empty or zero local. The
  // seed and the --new-context frames need no copy: CLI11 writes them straight into o.
  if (dataOpt->count() > 0) o.dataDir = dataDir;
  if (scriptOpt->count() > 0) o.scriptFile = script;
  if (framesOpt->count() > 0) o.frames = frames;
  if (traceOpt->count() > 0) o.traceFile = trace;
  if (stateOpt->count() > 0) o.stateFile = state;
  if (benchOpt->count() > 0) o.benchFrames = benchFrames;
  return {std::move(o), sim::kExitOk};
}

}  // namespace desktop
