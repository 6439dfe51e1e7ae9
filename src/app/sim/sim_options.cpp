/*
 * Turns the headless runner's command line into SimOptions, or into an exit code when there is
 * nothing to run. CLI11 writes numbers and the flag straight into the options, whose defaults
 * stand when an option is left out, while paths and other text land in local strings first. Checks
 * that need more than a CLI11 validator follow the parse inside the same try, so their errors are
 * reported like those of a malformed line. The strings are copied into the options last, once
 * everything has been accepted.
 */
#include "app/sim/sim_options.h"

#include <CLI/CLI.hpp>

#include "app/sim/exit_codes.h"
#include "app/sim/option_checks.h"

namespace sim {

ParsedOptions ParseSimOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  SimOptions o;
  // content starts as the default folder, so it can be assigned back unconditionally at the end;
  // the other strings mean something only if their option was given.
  std::string content = o.contentDir.string(), dataDir, script, trace, state, objects, screen;
  CLI::App app(
      "Runs Wirefield headless at a fixed frame time, driven by a script; writes a JSON-lines trace.",
      "wirefield-sim");
  app.add_option("--content", content, "content folder (scenes.json, scenes, templates)")
      ->check(CLI::ExistingDirectory)
      ->default_str(content);
  auto* dataOpt =
      app.add_option("--data-dir", dataDir, "persistent data folder (default: a fresh temporary folder)");
  std::string verify;
  auto* verifyOpt = app.add_option("--verify", verify,
                                   "replay a recorded play and say whether it ends where it says (its map, "
                                   "cost and final state), then stop")
                        ->check(CLI::ExistingFile);
  std::string record;
  auto* recordOpt = app.add_option("--record", record,
                                   "write the run as a recorded play: the script, the save it started from "
                                   "and the final state");
  auto* scriptOpt =
      app.add_option("--script", script, "script of input steps and checks")->check(CLI::ExistingFile);
  app.add_option("--frames", o.frames, "frames to run after the script (default 0)")->check(kFrameCountCheck);
  auto* traceOpt = app.add_option("--trace", trace, "trace file, JSON lines (default: standard output)");
  auto* stateOpt = app.add_option("--state", state, "file for the final state dump, one JSON object");
  auto* objectsOpt =
      app.add_option("--state-objects", objects,
                     "list the objects at or below this path in the final state dump ('*': all)");
  app.add_option("--seed", o.seed, "seed of the random source (default 1)")->check(kSeedCheck);
  app.add_option("--frame-time", o.frameTime, "seconds per frame (default 1/60)")->check(kSecondsCheck);
  app.add_flag("--feedback", o.feedback,
               "record in the trace (kind \"cue\") each sound and vibration the game would play");
  auto* screenOpt =
      app.add_option("--screen", screen,
                     "screen size in physical pixels and pixel ratio, WIDTHxHEIGHT[@RATIO] (default 720x1280@1)");
  try {
    app.parse(argc, argv);
    // The count test comes first so that an absent --screen keeps 720x1280@1 instead of having an
    // empty string refused.
    if (screenOpt->count() > 0 && !ParseScreenSize(screen, o.screenWidth, o.screenHeight, o.pixelRatio))
      throw CLI::ValidationError("--screen",
                                 "expected WIDTHxHEIGHT in whole pixels above 0, optionally @RATIO above 0 "
                                 "and at most 4, found '" + screen + "'");
    if (dataOpt->count() > 0 && dataDir.empty())
      throw CLI::ValidationError("--data-dir", "must name a folder");
    // A path that does not exist yet is accepted; only one that exists as something other than a
    // folder is refused.
    if (dataOpt->count() > 0 && std::filesystem::exists(dataDir) && !std::filesystem::is_directory(dataDir))
      throw CLI::ValidationError("--data-dir", "'" + dataDir + "' is not a folder");
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp is itself a ParseError, so its handler has to come first; the other way round,
    // --help would return kExitUsage.
    app.exit(e, out, err);
    return {std::nullopt, kExitOk};
  } catch (const CLI::ParseError& e) {
    // exit() prints the message and returns CLI11's own code, which is dropped in favour of
    // kExitUsage; the ValidationErrors thrown above arrive here too.
    app.exit(e, out, err);
    return {std::nullopt, kExitUsage};
  }
  o.contentDir = content;
  // Whether the option occurred decides, not whether its text is empty, so that a field left at
  // nullopt reliably means "not given".
  if (dataOpt->count() > 0) o.dataDir = dataDir;
  if (scriptOpt->count() > 0) o.scriptFile = script;
  if (verifyOpt->count() > 0) o.verifyFile = verify;
  if (recordOpt->count() > 0) o.recordFile = record;
  if (traceOpt->count() > 0) o.traceFile = trace;
  if (stateOpt->count() > 0) o.stateFile = state;
  if (objectsOpt->count() > 0) o.stateObjects = objects;
  return {std::move(o), kExitOk};
}

}  // namespace sim
