/*
 * Turns the command line into an AuthorCommand, or into an exit code when there is nothing to run.
 * CLI11 writes some values straight into the command and the others into locals, which are copied
 * over only after the parse succeeds. The caller tests whether the command is present and
 * otherwise leaves with the exit code.
 */
#include "author_options.h"

#include <CLI/CLI.hpp>

namespace author {

ParsedAuthorCommand ParseAuthorCommand(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err) {
  AuthorCommand c;
  // Start from the struct's own defaults, so an option that is not given leaves its path as it
  // was.
  std::string content = c.contentDir.string(), outDir = c.outDir.string();
  bool noSolve = false;
  CLI::App app(
      "Builds the map scene files from their descriptions under content/maps, checks the shipped maps "
      "(every order solved by the solver) and plots them from above.\n"
      "  build  write content/scenes/MAP.json, solve each map for its par (content/maps/par/MAP.json, one "
      "map per process) and write the scenes again with it\n"
      "  check  validate the maps, solving every order, one map per process (--jobs at once, default one "
      "per map); exit 1 on any fault\n"
      "  plot   write MAP.png top-down pictures\n"
      "  generate  generated maps, with flags of its own (wirefield-author generate --help)",
      "wirefield-author");
  // "generate" is not accepted here: main hands it to RunGenerate before this parser is reached.
  app.add_option("command", c.command, "build, check or plot")
      ->required()
      ->check(CLI::IsMember({"build", "check", "plot"}));
  app.add_option("maps", c.maps, "the maps (content/maps/MAP.json; default: every map)");
  app.add_option("--content", content, "content folder (default: the shipped content)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--out", outDir, "where plot writes its pictures (default: docs/images/levels)");
  app.add_flag("--no-solve", noSolve,
               "without the solver: check the layout and the scene file only; build keeps the par already kept");
  // The range is checked only for a value that is given, so the default 0 stays possible.
  app.add_option("--jobs", c.jobs, "maps solved at once, one process each (default: one per map)")
      ->check(CLI::Range(1, 64));
  // CallForHelp derives from ParseError, so it must be caught first, or --help would end with exit
  // code 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    app.exit(e, out, err);
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    app.exit(e, out, err);
    return {std::nullopt, 2};
  }
  c.contentDir = content;
  c.outDir = outDir;
  c.solve = !noSolve;
  return {std::move(c), 0};
}

}  // namespace author
