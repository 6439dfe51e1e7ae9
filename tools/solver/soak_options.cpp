/*
 * Turns the command line into filled options, or into no options and an exit code for main to
 * return. CLI11 checks single values while parsing; the rule that spans two options follows once
 * both are known.
 */
#include "tools/solver/soak_options.h"

#include <CLI/CLI.hpp>

namespace solver {

ParsedSoakOptions ParseSoakOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  SoakOptions o;
  std::string script, content = o.contentDir.string();
  CLI::App app(
      "Replays a long play (a script from wirefield-solve --chain) through the runner and watches the "
      "resident memory as the orders are completed.",
      "wirefield-soak");
  app.add_option("--script", script, "the long play to replay")->required()->check(CLI::ExistingFile);
  app.add_option("--orders", o.orders, "the orders it completes (the run fails on any other count)")
      ->required()
      ->check(CLI::PositiveNumber);
  app.add_option("--baseline", o.baseline,
                 "the order whose resident memory the last is compared with (default 100)")
      ->check(CLI::PositiveNumber);
  app.add_option("--every", o.every, "print the resident memory every M orders (default 100)")
      ->check(CLI::PositiveNumber);
  app.add_option("--content", content, "content folder (default: the shipped content)")
      ->check(CLI::ExistingDirectory);
  try {
    app.parse(argc, argv);
    // The baseline later indexes the completed orders, so it must lie among them: `--orders 50`
    // alone is refused, as the default baseline is 100.
    if (o.baseline > o.orders) throw CLI::ValidationError("--baseline", "must not be beyond --orders");
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it has to be caught first or --help would return 2.
    app.exit(e, out, err);
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    app.exit(e, out, err);
    return {std::nullopt, 2};
  }
  o.script = script;
  o.contentDir = content;
  return {std::move(o), 0};
}

}  // namespace solver
