/*
 * Runs the whole simulator through RunSim and checks exit codes, error text, trace records and the
 * state file. Most tests go through RunFixture or RunSimWith, which put the script in a temporary
 * file and capture both output streams; one calls RunSim itself to supply its own hook. Failures
 * are told apart by exit code: 1 for a step that fails during the run, 2 for a refused command
 * line or script, 3 for scene data and 4 for any other exception. Script lines count from 1, so a
 * line added to a script shifts the line numbers its test expects.
 */
#include "app/sim/run_sim.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "sim_test_run.h"

namespace sim::testing {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// The fixture camera: at (0, 0, -10) looking along +Z, 60 degrees high, on a 720 x 1280 screen.
double ProjectedX(double x, double z) { return 360.0 + x / (z + 10.0) / std::tan(M_PI / 6.0) * 640.0; }

// Follows one click from the script step to its effects. The tap finds the button by path, the
// button calls Load on the SceneSwitch, the field scene loads, and a press aimed at a world point
// then reaches the probe on the wall. Later expectations are worked out from the frame of the tap,
// so they hold if steps are added before it.
TEST(RunSim, TapPressesAButtonByItsPathAndTheTraceShowsWhatFollowed) {
  SimResult r = RunFixture(
      "frames 1\n"
      "expect text UI/Title \"Press Go\"\n"
      "expect active UI/Go true\n"
      "tap UI/Go\n"
      "frames 1\n"
      "expect scene 1\n"
      "expect state /scenes [0, 1]\n"
      "expect active Wall/Marker false\n"
      "press at world 2 0 0\n"
      "release\n"
      "frames 1\n"
      "dump objects Wall\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");

  // The order of the leading keys is checked on the raw text, because a parsed nlohmann json
  // object sorts its keys and no longer shows how the line was written.
  const std::regex leading(R"(^\{"frame":\d+,"time":[-0-9.e]+,"kind":"[a-z]+","name":"[^"]*"[,}])");
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) EXPECT_TRUE(std::regex_search(line, leading)) << line;

  auto records = TraceRecords(r.out);
  auto taps = RecordsNamed(records, "step", "tap");
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0]["line"], 4);
  EXPECT_EQ(taps[0]["at"], Json::parse("[360.0, 140.0]"));  // centre of the 200 x 80 button, 100 px up
  int tapFrame = taps[0]["frame"];

  // Press in the first frame of the tap, release (the click) in the second.
  auto clicks = RecordsNamed(records, "event", "SceneSwitch.Requested");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["args"], Json::parse("[1]"));
  // The event is in the trace although nothing has subscribed to it.
  EXPECT_EQ(clicks[0]["listeners"], 0);
  EXPECT_EQ(clicks[0]["frame"], tapFrame + 2);
  auto loads = RecordsNamed(records, "scene", "loaded");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0]["frame"], 0);
  EXPECT_EQ(loads[1]["index"], 1);
  EXPECT_EQ(loads[1]["data_name"], "scenes/field.json");
  // Load raises the event and starts loading in the same call, but the scene arrives a frame
  // later. That is one frame beyond the two the tap uses, which is why the script runs "frames 1"
  // before it expects scene 1.
  EXPECT_EQ(loads[1]["frame"], tapFrame + 3);

  // The world point went through the main camera, then through the input path to the wall.
  auto presses = RecordsNamed(records, "step", "press");
  ASSERT_EQ(presses.size(), 1u);
  // The point is 10 units in front of the camera and 2 to the side: 360 + 2 / 10 / tan(30 degrees)
  // * 640 is about 581.70. The tolerance leaves room for float rounding.
  EXPECT_NEAR(presses[0]["at"][0].get<double>(), ProjectedX(2, 0), 0.01);
  EXPECT_NEAR(presses[0]["at"][1].get<double>(), 640.0, 0.01);
  auto downs = RecordsNamed(records, "probe", "down");
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_NEAR(downs[0]["x"].get<double>(), ProjectedX(2, 0), 0.01);

  auto dumps = RecordsNamed(records, "state", "dump");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["scene"], 1);
  EXPECT_EQ(dumps[0]["line"], 12);
  // The filter "Wall" brings in the child as well as the object itself, and the child is listed
  // even though it is inactive.
  ASSERT_EQ(dumps[0]["objects"].size(), 2u);
  EXPECT_EQ(dumps[0]["objects"][0]["path"], "Wall");
  EXPECT_EQ(dumps[0]["objects"][0]["components"], Json::parse(R"(["BoxCollider", "InputProbe"])"));
  EXPECT_EQ(dumps[0]["objects"][1]["path"], "Wall/Marker");
  EXPECT_EQ(dumps[0]["objects"][1]["active"], false);
  EXPECT_EQ(dumps[0]["objects"][1]["position"], Json::parse("[2.0, 1.0, 5.0]"));
}

TEST(RunSim, AFailedExpectStopsTheRunWithItsLineAndExitCodeOne) {
  std::string state = WriteTempFile("state.json", "");
  SimResult r = RunFixture("frames 2\nexpect scene 1\nframes 5\n", {"--state", state});
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr("script.txt:2: expect scene 1: expected 1, found -1\n"));
  auto records = TraceRecords(r.out);
  auto failed = RecordsNamed(records, "step", "failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["line"], 2);
  for (const auto& step : RecordsNamed(records, "step", "frames")) EXPECT_NE(step["line"], 3);
  // The final state is still written, as it stood at the failure.
  Json dump = Json::parse(ReadWholeFile(state));
  EXPECT_EQ(dump["frame"], 2);
  EXPECT_EQ(dump["scene"], -1);
}

// One script that parses but cannot be carried out, with text its error must contain. The match is
// on a substring, so a row may give only the telling part of the message.
struct ImpossibleStep {
  const char* script;
  const char* message;
};

class RunSimStepFails : public ::testing::TestWithParam<ImpossibleStep> {};

TEST_P(RunSimStepFails, WithExitCodeOneAndTheReason) {
  SimResult r = RunFixture(GetParam().script);
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr(GetParam().message));
}

// The start scene has no main camera, so a world point fails there at once. The row with the point
// behind the camera first taps the button to load the field scene; its camera stands at z -10,
// which puts z -20 ten units behind it. The last row shows that text is compared whole: "Press"
// does not match "Press Go".
INSTANTIATE_TEST_SUITE_P(
    Table, RunSimStepFails,
    ::testing::Values(
        ImpossibleStep{"tap UI/Nowhere\n", "script.txt:1: no object 'UI/Nowhere' in the loaded scenes"},
        ImpossibleStep{"tap Switch\n", "script.txt:1: object 'Switch' is not an active UI element"},
        ImpossibleStep{"press at world 0 0 0\n",
                       "script.txt:1: no main camera to project the world point (0.0, "
                       "0.0, 0.0)"},
        ImpossibleStep{"tap UI/Go\nframes 1\ndrag 0 0 to world 0 0 -20 frames 2\n",
                       "script.txt:3: the world point (0.0, 0.0, -20.0) is behind the main camera"},
        ImpossibleStep{"expect text Switch \"x\"\n",
                       "script.txt:1: expect text Switch \"x\": object 'Switch' has no "
                       "Text"},
        ImpossibleStep{"expect active Wall false\n",
                       "script.txt:1: expect active Wall false: no object 'Wall' in the "
                       "loaded scenes"},
        ImpossibleStep{"expect state /orders 1\n",
                       "script.txt:1: expect state /orders 1: the state has no "
                       "'/orders'"},
        ImpossibleStep{"expect text UI/Title \"Press\"\n", "expected \"Press\", found \"Press Go\""}));

// Arguments after the program name, and text the refusal must contain.
struct BadCommandLine {
  std::vector<std::string> args;
  const char* message;
};

class RunSimRefuses : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(RunSimRefuses, WithExitCodeTwoBeforeAnythingRuns) {
  SimResult r = RunSimWith(GetParam().args);
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.err, HasSubstr(GetParam().message));
  // Standard output carries the trace when no trace file is named, so an empty one shows that not
  // a single record was written.
  EXPECT_EQ(r.out, "");
}

// The screen rows probe both sides of the optional ratio: 0 and 4.5 fall outside its range, while
// an empty ratio or a trailing "x" is not a number. The data folder row names a file that does
// exist, so it tests the kind of path and not its presence. Rows that hold just a flag or a word
// check only that the message names the culprit.
INSTANTIATE_TEST_SUITE_P(
    Table, RunSimRefuses,
    ::testing::Values(
        BadCommandLine{{"--frames", "ten"}, "--frames: expected a whole number of frames"},
        BadCommandLine{{"--frames", "-1"}, "--frames: expected a whole number of frames"},
        BadCommandLine{{"--frame-time", "0"}, "--frame-time: expected a number of seconds above 0"},
        BadCommandLine{{"--screen", "720by1280"}, "--screen: expected WIDTHxHEIGHT"},
        BadCommandLine{{"--screen", "0x1280"}, "--screen: expected WIDTHxHEIGHT"},
        BadCommandLine{{"--screen", "720x1280@0"}, "optionally @RATIO above 0 and at most 4"},
        BadCommandLine{{"--screen", "720x1280@4.5"}, "--screen: expected WIDTHxHEIGHT"},
        BadCommandLine{{"--screen", "720x1280@"}, "--screen: expected WIDTHxHEIGHT"},
        BadCommandLine{{"--screen", "720x1280@2x"}, "--screen: expected WIDTHxHEIGHT"},
        BadCommandLine{{"--seed", "-4"}, "--seed: expected a whole number from 0"},
        BadCommandLine{{"--content", "/no/such/folder"}, "--content"},
        BadCommandLine{{"--script", "/no/such/script"}, "--script"},
        BadCommandLine{{"--data-dir", WF_FIXTURE_DIR "/sim/content/scenes.json"}, "is not a folder"},
        BadCommandLine{{"--trace", "/no/such/folder/trace.jsonl"}, "cannot write the trace file"},
        BadCommandLine{{"--state", "/no/such/folder/state.json"}, "cannot write the state file"},
        BadCommandLine{{"--bogus"}, "--bogus"}, BadCommandLine{{"stray"}, "stray"}));

TEST(RunSim, ABadScriptIsRefusedWithEveryLineBeforeAnyFrameRuns) {
  std::string trace = WriteTempFile("trace.jsonl", "old");
  SimResult r = RunFixture("frames 1\ntap\nframes x\n", {"--trace", trace});
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.err, HasSubstr("script.txt:2: missing object path (usage: tap PATH)\n"));
  EXPECT_THAT(r.err,
              HasSubstr("script.txt:3: frame count must be a whole number, found 'x' (usage: frames N)\n"));
  // The old text survives because the script is parsed before the trace file is opened for
  // writing. Opening it earlier would wipe the previous trace on a mere typing error.
  EXPECT_EQ(ReadWholeFile(trace), "old");
}

TEST(RunSim, HelpExitsWithZero) {
  SimResult r = RunSimWith({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_THAT(r.out, HasSubstr("--script"));
  EXPECT_THAT(r.out, HasSubstr("--state"));
}

// The folder is held as a std::string because BrokenContent() returns a temporary; a plain pointer
// into it would dangle once the table is built.
struct BadContent {
  std::string content;
  const char* script;
  const char* message;
};

class RunSimSceneData : public ::testing::TestWithParam<BadContent> {};

TEST_P(RunSimSceneData, ErrorsExitWithThreeAndTheLoadersMessage) {
  // RunFixture would add the good content folder, so the flags are given in full here. The empty
  // script of the second row still counts as a script: it is written to a file and passed on.
  SimResult r = RunSimWith({"--content", GetParam().content, "--data-dir", TestDataDir()},
                           std::string(GetParam().script));
  EXPECT_EQ(r.code, 3);
  EXPECT_THAT(r.err, HasSubstr("wirefield-sim: scene data error: "));
  EXPECT_THAT(r.err, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunSimSceneData,
    ::testing::Values(
        // The second scene is read only when the button asks for it, frames into the run.
        BadContent{BrokenContent(), "tap UI/Go\nframes 1\n", "NoSuchComponent"},
        // A folder without a scene list.
        BadContent{WF_FIXTURE_DIR "/sim/content/scenes", "", "scenes.json"}));

// Both runs use the same seed and the same data folder, so nothing the first leaves there may
// alter the second trace. Only the trace file names differ, and they must not appear in the trace
// itself.
TEST(RunSim, TheSameScriptGivesTheSameTraceByteForByte) {
  const std::string script =
      "tap UI/Go\nframes 2\ndrag world -1 0 5 to world 1 0 5 frames 3\npinch 360 640 100 to 200 frames 2\n"
      "scroll 1\nseconds 0.25\ndump objects *\n";
  std::string first = WriteTempFile("first.jsonl", ""), second = WriteTempFile("second.jsonl", "");
  SimResult a = RunFixture(script, {"--trace", first, "--frames", "20", "--seed", "7"});
  SimResult b = RunFixture(script, {"--trace", second, "--frames", "20", "--seed", "7"});
  ASSERT_EQ(a.code, 0) << a.err;
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(a.out, "");
  EXPECT_THAT(a.err, HasSubstr("trace: " + first + "\n"));
  std::string bytes = ReadWholeFile(first);
  // Keeps the comparison below from passing on two empty or very short files.
  EXPECT_GT(TraceRecords(bytes).size(), 20u);
  EXPECT_EQ(bytes, ReadWholeFile(second));
}

TEST(RunSim, FramesRunAfterTheScriptAndTheStateFileHoldsTheEnd) {
  std::string state = WriteTempFile("state.json", "");
  // 0.5 s is 5 frames of 0.1 s; 0.04 s rounds to none and 0.06 s to one.
  SimResult r = RunFixture("seconds 0.5\nseconds 0.04\nseconds 0.06\n",
                           {"--frame-time", "0.1", "--frames", "3", "--state", state});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("state: " + state + "\n"));
  Json dump = Json::parse(ReadWholeFile(state));
  // The script gives 5 + 0 + 1 frames and --frames adds 3, which makes 9. The clock reads 0.8 s,
  // eight steps of 0.1 s, so one of the nine frames adds no time.
  EXPECT_EQ(dump["frame"], 9);
  EXPECT_NEAR(dump["time"].get<double>(), 0.8, 1e-9);
  // The start scene is loaded, as the list on the next line shows, yet the value is -1. The tap
  // test sees 1 here once SceneSwitch has made the field scene active.
  EXPECT_EQ(dump["scene"], -1);
  EXPECT_EQ(dump["scenes"], Json::parse("[0]"));
  EXPECT_TRUE(dump.contains("money"));
  // Objects are listed only where a dump asks for them with a filter, as the tap test does.
  EXPECT_FALSE(dump.contains("objects"));
  auto seconds = RecordsNamed(TraceRecords(r.out), "step", "seconds");
  ASSERT_EQ(seconds.size(), 3u);
  // A wait that rounds to no frames is still recorded as a step.
  EXPECT_EQ(seconds[1]["frames"], 0);
}

TEST(RunSim, WithoutADataFolderAFreshOneIsMadeAndNamed) {
  SimResult a = RunSimWith({"--content", FixtureContent()});
  SimResult b = RunSimWith({"--content", FixtureContent()});
  ASSERT_EQ(a.code, 0) << a.err;
  // The matches hold iterators into a.err and b.err, so both results must outlive them and stay
  // unchanged.
  std::smatch ma, mb;
  ASSERT_TRUE(std::regex_search(a.err, ma, std::regex("data: (.*)\n")));
  ASSERT_TRUE(std::regex_search(b.err, mb, std::regex("data: (.*)\n")));
  EXPECT_NE(ma[1].str(), mb[1].str());
  EXPECT_TRUE(std::filesystem::is_directory(ma[1].str()));
  // Each folder outlives its run, so the test has to delete both.
  std::filesystem::remove_all(ma[1].str());
  std::filesystem::remove_all(mb[1].str());
}

TEST(RunSim, AnythingElseEscapingTheGameIsAnInternalErrorWithExitFour) {
  std::string data = TestDataDir();
  // Built by hand because RunSimWith installs its own hook. The vector holds bare pointers, so the
  // data string must live until RunSim returns.
  std::vector<const char*> argv{"wirefield-sim", "--content", WF_FIXTURE_DIR "/sim/content", "--data-dir",
                                data.c_str()};
  std::ostringstream out, err;
  // The hook throws while component types are being registered. A plain runtime_error is not a
  // scene data error, so the run ends with 4 and not 3.
  SimHooks hooks{[](engine::ComponentRegistry&) { throw std::runtime_error("a bug"); }};
  EXPECT_EQ(RunSim(static_cast<int>(argv.size()), argv.data(), out, err, hooks), 4);
  EXPECT_THAT(err.str(), HasSubstr("wirefield-sim: internal error: a bug\n"));
}

}  // namespace
}  // namespace sim::testing
