// wirefield-snapshot's command line: each flag sets what it names and nothing else (the camera's --look
// point used to set the random seed as well), and bad values are refused with exit code 2.
#include "app/snapshot/snapshot_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace snapshot {
namespace {

ParsedSnapshotOptions Parse(std::vector<std::string> args, std::string* errors = nullptr) {
  args.insert(args.begin(), "wirefield-snapshot");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  ParsedSnapshotOptions parsed = ParseSnapshotOptions(static_cast<int>(argv.size()), argv.data(), out, err);
  if (errors) *errors = err.str();
  return parsed;
}

TEST(SnapshotOptions, TheLookPointMovesOnlyTheCamera) {
  struct Case {
    std::vector<std::string> args;
    std::uint64_t seed;
  };
  for (const Case& c : {Case{{"--out", "a.png", "--look", "1,0,2.5,10"}, 1},
                        Case{{"--out", "a.png", "--seed", "7", "--look", "1,0,2.5,10"}, 7},
                        Case{{"--out", "a.png", "--look", "1,0,2.5,10", "--seed", "7"}, 7}}) {
    ParsedSnapshotOptions parsed = Parse(c.args);
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->seed, c.seed);
    ASSERT_TRUE(parsed.options->look);
    EXPECT_EQ(*parsed.options->look, (std::array<float, 4>{1.0f, 0.0f, 2.5f, 10.0f}));
  }
  ParsedSnapshotOptions plain = Parse({"--out", "a.png", "--screen", "360x640@2", "--frames", "5"});
  ASSERT_TRUE(plain.options);
  EXPECT_FALSE(plain.options->look);
  EXPECT_EQ(plain.options->width, 360);
  EXPECT_EQ(plain.options->height, 640);
  EXPECT_EQ(plain.options->pixelRatio, 2.0f);
  EXPECT_EQ(plain.options->frames, 5);
}

TEST(SnapshotOptions, BadLinesAreRefused) {
  const std::vector<std::vector<std::string>> cases = {
      {},                                                    // no --out
      {"--out", "a.png", "--look", "1,2,3"},                 // three numbers
      {"--out", "a.png", "--look", "1,2,3,0"},               // no distance
      {"--out", "a.png", "--look", "1,2,3,4,5"},             // five
      {"--out", "a.png", "--look", "1,2,3,4x"},              // trailing text
      {"--out", "a.png", "--screen", "8x8"},                 // too small
      {"--out", "a.png", "--screen", "720"},                 // no height
      {"--out", "a.png", "--frames", "-1"},                  // negative
      {"--out", "a.png", "--seed", "x"},                     // not a number
      {"--out", "a.png", "--script", "/no/such/file.txt"},   // missing file
      {"--out", "a.png", "--sharpness", "3"},                // unknown flag
  };
  for (const auto& args : cases) {
    std::string errors;
    ParsedSnapshotOptions parsed = Parse(args, &errors);
    std::string line;
    for (const std::string& a : args) line += a + " ";
    EXPECT_FALSE(parsed.options) << line;
    EXPECT_EQ(parsed.exitCode, 2) << line;
    EXPECT_FALSE(errors.empty()) << line;
  }
}

}  // namespace
}  // namespace snapshot
