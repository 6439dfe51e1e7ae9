// wirefield-author's command line: the command, its maps and flags; lines it cannot run are refused.
#include "author_options.h"
#include "generate_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace author {
namespace {

// Puts a program name in front, since the parser skips argv[0], and drops whatever it prints. The
// pointers in argv refer to the strings in args, so args must not change once they are collected.
ParsedAuthorCommand Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "wirefield-author");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  return ParseAuthorCommand(static_cast<int>(argv.size()), argv.data(), out, err);
}

TEST(AuthorCommand, TheCommandItsMapsAndItsFlags) {
  // --no-solve takes no value, so the "map3" after it still counts as a map, and the two names
  // keep their order around the flag.
  ParsedAuthorCommand check = Parse({"check", "map1", "--no-solve", "map3", "--jobs", "2"});
  ASSERT_TRUE(check.command);
  EXPECT_EQ(check.command->command, "check");
  EXPECT_EQ(check.command->maps, (std::vector<std::string>{"map1", "map3"}));
  EXPECT_FALSE(check.command->solve);
  EXPECT_EQ(check.command->jobs, 2);

  ParsedAuthorCommand plot = Parse({"plot", "--out", "pictures"});
  ASSERT_TRUE(plot.command);
  EXPECT_TRUE(plot.command->maps.empty()) << "every map";
  EXPECT_EQ(plot.command->outDir, "pictures");
  EXPECT_TRUE(plot.command->solve);
  // 0 cannot be given on the line, so it tells that --jobs was left out; main then turns it into
  // the number of maps.
  EXPECT_EQ(plot.command->jobs, 0);

  // In turn: no command, an unknown command, the values just outside the 1 to 64 that --jobs
  // takes, an unknown flag, and a content folder that does not exist.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {}, {"draw"}, {"check", "--jobs", "0"}, {"check", "--jobs", "65"}, {"build", "--colour"},
           {"build", "--content", "/no/such/folder"}}) {
    ParsedAuthorCommand refused = Parse(bad);
    EXPECT_FALSE(refused.command) << (bad.empty() ? "(nothing)" : bad.back());
    EXPECT_EQ(refused.exitCode, 2);
  }
}

// The generate command reads its own flags; lines it cannot run stop before any map is drawn.
TEST(AuthorCommand, GenerateRefusesWhatItCannotRun) {
  // The counts sit just outside their ranges, 1 to 100000 for --seeds and 1 to 1000 for
  // --attempts; the last line leaves --out without its value. RunGenerate returns 2 straight from
  // the parser here, so no solver time is spent.
  for (const std::vector<const char*>& bad : std::vector<std::vector<const char*>>{
           {"--seeds", "0"}, {"--seeds", "100001"}, {"--attempts", "0"}, {"--attempts", "1001"},
           {"--seed", "-3"}, {"--seed", "x"}, {"--colour"}, {"--out"}}) {
    EXPECT_EQ(RunGenerate(static_cast<int>(bad.size()), bad.data(), WF_CONTENT_DIR), 2) << bad[0];
  }
  const char* help[] = {"--help"};
  EXPECT_EQ(RunGenerate(1, help, WF_CONTENT_DIR), 0);
}

}  // namespace
}  // namespace author
