// The command lines of wirefield-solve and wirefield-soak: each flag sets what it names, and lines the
// tools cannot run are refused with exit code 2 and a message.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/solver/soak_options.h"
#include "tools/solver/solve_options.h"

namespace solver {
namespace {

// Holds one command line in the argc and argv form the parsers take, together with the two streams
// they write to. Each test builds a new Line for every parse, hands it to ParseSolveCommand or
// ParseSoakOptions, and then checks the parsed values or the refusal, so messages from one case
// cannot leak into the next. The pointers in argv refer to the strings in args, so args must stay
// unchanged once the Line is built.
struct Line {
  std::vector<std::string> args;
  std::vector<const char*> argv;
  std::ostringstream out, err;
  // The pointers are taken from the member args, not from the parameter, which is moved from and
  // gone when the constructor returns. The program name is kept as a bare pointer, so it must
  // outlive the Line, as a string literal does.
  Line(const char* program, std::vector<std::string> a) : args(std::move(a)) {
    argv.push_back(program);
    for (const std::string& s : args) argv.push_back(s.c_str());
  }
  // Counts the program name too: "--chain 40" gives 3. No null pointer ends argv, so this count is
  // its only bound.
  int argc() const { return static_cast<int>(argv.size()); }
};

TEST(SolveCommand, FlagsSetWhatTheyName) {
  Line line("wirefield-solve", {"--report", "--from-map", "3", "--money", "2500", "--maps", "2", "--grid",
                                "0.25", "--max-checks", "900", "--out", "play.script", "--start-save",
                                "sd.json", "--data-dir", "data"});
  ParsedSolveCommand parsed = ParseSolveCommand(line.argc(), line.argv.data(), line.out, line.err);
  ASSERT_TRUE(parsed.command) << line.err.str();
  const SolveCommand& c = *parsed.command;
  EXPECT_TRUE(c.report);
  EXPECT_EQ(c.solve.fromMap, 3);
  EXPECT_EQ(c.solve.money, 2500);
  EXPECT_EQ(c.solve.maps, 2);
  EXPECT_EQ(c.solve.gridStep, 0.25f);
  EXPECT_EQ(c.solve.maxEdgeChecks, 900);
  EXPECT_EQ(c.out, "play.script");
  EXPECT_EQ(c.startSaveOut, "sd.json");
  EXPECT_EQ(c.solve.dataDir, "data");
  // Zero means no chain was asked for; an explicit "--chain 0" is refused in the next test.
  EXPECT_EQ(c.chain, 0);

  Line plain("wirefield-solve", {"--chain", "40"});
  ParsedSolveCommand chained = ParseSolveCommand(plain.argc(), plain.argv.data(), plain.out, plain.err);
  ASSERT_TRUE(chained.command);
  EXPECT_EQ(chained.command->chain, 40);
  EXPECT_EQ(chained.command->solve.fromMap, 1);
  EXPECT_EQ(chained.command->solve.gridStep, 0.5f);
  EXPECT_TRUE(chained.command->solve.dataDir.empty()) << "a fresh folder is made later";
}

TEST(ToolCommandLines, LinesTheToolsCannotRunAreRefused) {
  // The rows cover values out of range or not a number, flags that clash, a stray word, a missing
  // value and an unknown flag. "--chain 5 --from-map 2" fails only as a pair, since each flag is
  // accepted without the other.
  const std::vector<std::vector<std::string>> solve = {
      {"--from-map", "0"},      {"--from-map", "100"},       {"--money", "-1"},
      {"--grid", "0.05"},       {"--grid", "x"},             {"--chain", "0"},
      {"--max-checks", "0"},    {"--orders", "-2"},          {"--chain", "5", "--from-map", "2"},
      {"--chain", "5", "--orders", "3"}, {"--report", "extra"}, {"--orders"},
      {"--speed", "3"},
  };
  for (const auto& args : solve) {
    Line line("wirefield-solve", args);
    ParsedSolveCommand parsed = ParseSolveCommand(line.argc(), line.argv.data(), line.out, line.err);
    EXPECT_FALSE(parsed.command) << args[0];
    EXPECT_EQ(parsed.exitCode, 2) << args[0];
    EXPECT_FALSE(line.err.str().empty()) << args[0];
  }
  const std::string script = WF_FIXTURE_DIR "/sim/determinism.script";
  const std::vector<std::vector<std::string>> soak = {
      {"--orders", "10"},                                  // no script
      {"--script", script},                                // no orders
      {"--script", "/no/such.script", "--orders", "10"},
      {"--script", script, "--orders", "0"},
      {"--script", script, "--orders", "10", "--baseline", "11"},
      {"--script", script, "--orders", "10", "--every", "0"},
  };
  // Five of the six rows begin with "--script", so failures are labelled with the last argument
  // instead.
  for (const auto& args : soak) {
    Line line("wirefield-soak", args);
    ParsedSoakOptions parsed = ParseSoakOptions(line.argc(), line.argv.data(), line.out, line.err);
    EXPECT_FALSE(parsed.options) << args.back();
    EXPECT_EQ(parsed.exitCode, 2) << args.back();
  }
  // The same script path is accepted here, which shows that the rows using it above were refused
  // for their other flags.
  Line good("wirefield-soak", {"--script", script, "--orders", "300", "--baseline", "50", "--every", "25"});
  ParsedSoakOptions parsed = ParseSoakOptions(good.argc(), good.argv.data(), good.out, good.err);
  ASSERT_TRUE(parsed.options) << good.err.str();
  EXPECT_EQ(parsed.options->orders, 300);
  EXPECT_EQ(parsed.options->baseline, 50);
  EXPECT_EQ(parsed.options->every, 25);
}

}  // namespace
}  // namespace solver
