/*
 * Turns the argument list into a SolveCommand, or into an exit code with no command when the run
 * should end at once. Options are bound to variables first, parsing then fills them, and rules
 * that a single option's check can't express follow inside the same try block, so their failures
 * take the same path as parser errors.
 */
#include "tools/solver/solve_options.h"

#include <CLI/CLI.hpp>

namespace solver {

ParsedSolveCommand ParseSolveCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  SolveCommand c;
  c.solve.contentDir = WF_DEFAULT_CONTENT_DIR;
  // The folders are parsed as strings and copied into the options only after parsing succeeds. The
  // ExistingDirectory check covers a folder given on the line, not this default.
  std::string content = c.solve.contentDir.string(), dataDir;
  CLI::App app(
      "Plays the game from a new start by the cheapest routes it finds and writes what it played as a "
      "wirefield-sim script, optionally with a Markdown table of figures per map.",
      "wirefield-solve");
  app.add_option("--content", content, "content folder (default: the shipped content)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--out", c.out, "where the runner script goes (default: standard output, unless --report)");
  app.add_flag("--report", c.report,
               "print a Markdown table per map: cheapest, straight route, no obstacles, ...");
  app.add_option("--from-map", c.solve.fromMap,
                 "start a new game on map N, the maps before it completed (default 1)")
      ->check(CLI::Range(1, 99));
  app.add_option("--money", c.solve.money, "the money of a game started beyond map 1 (default 100000)")
      ->check(CLI::Range(0, 999999));
  app.add_option("--maps", c.solve.maps, "play K maps to their end, then stop")->check(CLI::NonNegativeNumber);
  app.add_option("--start-save", c.startSaveOut,
                 "write the save file the game began with to FILE (none for a plain new game); the runner "
                 "replays the script from it as sd.json in its --data-dir");
  app.add_option("--orders", c.solve.orders, "orders to complete (default: on to the last map, once)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--chain", c.chain,
                 "the long play: solve every map and the loop once more, then write a script of N orders "
                 "that plays the loop's lap again and again")
      ->check(CLI::PositiveNumber);
  app.add_option("--grid", c.solve.gridStep, "world units between candidate pole positions (default 0.5)")
      ->check(CLI::Range(0.05f, 1000.0f));
  app.add_option("--max-checks", c.solve.maxEdgeChecks,
                 "edges tested per building before giving up (default 200000)")
      ->check(CLI::PositiveNumber);
  app.add_option("--data-dir", dataDir, "folder for the game's files (default: a fresh temporary folder)");
  try {
    app.parse(argc, argv);
    // Range includes its ends, so --grid 0.05 gets past it and is refused here, while 0.06 passes.
    if (c.solve.gridStep <= 0.05f) throw CLI::ValidationError("--grid", "must be above 0.05");
    // Values are compared, not whether an option was given: --chain 50 --from-map 1 is accepted,
    // --chain 50 --maps 2 is refused.
    if (c.chain > 0 && (c.solve.fromMap != 1 || c.solve.orders != 0 || c.solve.maps != 0))
      throw CLI::ValidationError("--chain",
                                 "plays from a new game on map 1; it takes no --from-map, --orders or --maps");
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it must be caught first, or --help would return 2.
    app.exit(e, out, err);
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    // The code that exit returns is dropped, so each refusal gives 2 whatever the error type.
    app.exit(e, out, err);
    return {std::nullopt, 2};
  }
  c.solve.contentDir = content;
  c.solve.dataDir = dataDir;
  return {std::move(c), 0};
}

}  // namespace solver
