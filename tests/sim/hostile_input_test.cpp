// Hostile scene files and scripts through the whole runner (under the sanitizers in the debug build):
// each one ends in one clear message and its exit code, never in a crash or a runaway allocation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sim/exit_codes.h"
#include "sim_test_run.h"

namespace sim::testing {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Nested(2) gives "[[]]": the brackets always balance, so depth is the one thing a parser can
// object to.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One object whose component field holds `value`.
std::string SceneWithField(const std::string& type, const std::string& field, const std::string& value) {
  // The value is pasted in as raw text, neither quoted nor escaped, so a case can pass broken JSON
  // as well as a number. With GameManager and _mapIndex the value starts at column 86, inside five
  // containers that are already open; the columns and depths expected below count from there.
  return R"({"objects": [{"name": "Hostile", "components": [{"type": ")" + type + R"(", ")" + field +
         R"(": )" + value + "}]}]}";
}

// A folder of the test's own, removed with its files (some of them megabytes) when the case is done.
class HostileFolder {
 public:
  // The process id keeps test processes running side by side apart, and the serial keeps the
  // folders within one process apart. Only content/scenes is created here; the data folder is just
  // a path.
  HostileFolder() {
    static int serial = 0;
    dir_ = fs::path(::testing::TempDir()) / ("wf_hostile_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
    fs::create_directories(dir_ / "content" / "scenes");
  }
  // The error_code overload keeps a failed removal from throwing, since an exception leaving a
  // destructor would end the whole test program.
  ~HostileFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A copy would share the path, and whichever of the two died first would delete the folder under
  // the other.
  HostileFolder(const HostileFolder&) = delete;
  HostileFolder& operator=(const HostileFolder&) = delete;

  // A content folder whose start scene is `scene`.
  std::string Content(const std::string& scene) const {
    // Both streams are temporaries, closed and flushed at the end of their statement, so the files
    // are complete before the path is handed to the runner.
    std::ofstream(dir_ / "content" / "scenes.json") << R"({"scenes": ["scenes/start.json"]})";
    std::ofstream(dir_ / "content" / "scenes" / "start.json", std::ios::binary) << scene;
    return (dir_ / "content").string();
  }
  // There is one script file per folder, so a second call overwrites the first. Binary mode keeps
  // control bytes and line ends exactly as the case gives them.
  std::string Script(const std::string& text) const {
    std::ofstream(dir_ / "hostile.script", std::ios::binary) << text;
    return (dir_ / "hostile.script").string();
  }
  std::string Data() const { return (dir_ / "data").string(); }

 private:
  fs::path dir_;
};

struct HostileScene {
  const char* what;
  std::string scene;
  std::string message;  // a part of the one line the runner prints
};

// Each file goes wrong in one chosen way. In the first, the 60th bracket of the value is level 5 +
// 60 = 65, at column 86 + 59 = 145. The half million numbers take just under 1 MB, below the
// 4194304 byte limit, so it is the count of values that stops them.
TEST(HostileInput, SceneFilesEndInOneSceneDataMessage) {
  // 5 * 2^20 = 5242880 bytes, nearly all spaces: valid JSON with almost nothing in it, so only a
  // check of the file's size can refuse it.
  const std::string big = "{\"objects\": [" + std::string(5u << 20, ' ') + "]}";
  const std::vector<HostileScene> cases = {
      {"arrays nested 60,000 deep in a field", SceneWithField("GameManager", "_mapIndex", Nested(60000)),
       "start.json: bad JSON at line 1, column 145: nesting deeper than 64 levels"},
      {"a value too far out for the map sequence", SceneWithField("GameManager", "_mapIndex", "2147483647"),
       "object 'Hostile', component GameManager, field '_mapIndex': expected an integer from 1 to 999, found "
       "2147483647"},
      {"a save manager's map below the first", SceneWithField("SaveDataManager", "_mapIndex", "-2147483648"),
       "field '_mapIndex': expected an integer from 1 to 999, found -2147483648"},
      {"a repeated key", R"({"objects": [], "objects": []})",
       "start.json: bad JSON at line 1, column 17: the key \"objects\" appears twice in one object"},
      {"a file of 5 MB", big, "start.json: larger than 4194304 bytes, the most a data file may hold"},
      {"a field value of a million elements", SceneWithField("GameManager", "_mapIndex",
                                                             "[" + std::string(1000000 * 2 - 1, ',') + "]"),
       "bad JSON at line 1, column 87: syntax error while parsing value"},
      {"half a million numbers", SceneWithField("GameManager", "_mapIndex", "[" + [] {
                                                  // Builds "0,0,...,0" with 500,000 zeros, which is
                                                  // well formed and flat, so neither the syntax nor
                                                  // the nesting check fires before the count of values
                                                  // does.
                                                  std::string s = "0";
                                                  for (int i = 1; i < 500000; ++i) s += ",0";
                                                  return s;
                                                }() + "]"),
       "more than 262144 values"},
  };
  for (const HostileScene& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, so no scene or save data carries over from the case before.
    HostileFolder folder;
    SimResult r = RunSimWith({"--content", folder.Content(c.scene), "--data-dir", folder.Data(), "--script",
                              folder.Script("frames 2\n")});
    EXPECT_EQ(r.code, kExitSceneData);
    EXPECT_THAT(r.err, HasSubstr(c.message));
    // Exactly one line end means one message, with no second error following from the first.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // The bound on the length keeps the message from echoing the hostile value, which runs to
    // megabytes in some cases.
    EXPECT_LT(r.err.size(), 600u);
  }
}

struct HostileScript {
  const char* what;
  std::string script;
  std::string message;
  long lines;  // of the error output
};

TEST(HostileInput, ScriptsEndInLineNumberedMessages) {
  std::string garbage;
  // Every line is numbered and so differs from the others, and none starts with a known command,
  // which makes all 100,000 of them faulty.
  for (int i = 0; i < 100000; ++i) garbage += "\x01\xfe zz" + std::to_string(i) + "\n";
  const std::vector<HostileScript> cases = {
      {"an expected state nested 50,000 deep", "frames 1\nexpect state /money " + Nested(50000) + "\n",
       ":2: expected value is not JSON: [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[... (bad JSON at line 1, column 65: nesting deeper than 64 levels)",
       1},
      {"a script beyond the size limit", std::string(17u << 20, '#') + "\nframes 1\n",
       ":1: the script goes on past 16777216 bytes, the most a script may hold", 1},
      {"a file that is no script at all", garbage, ":21: this line and 99979 more are faulty too", 21},
  };
  for (const HostileScript& c : cases) {
    SCOPED_TRACE(c.what);
    HostileFolder folder;
    // The content is the fixtures' own, so the script is the only hostile input and the exit code
    // is the one for usage, not for scene data.
    SimResult r = RunSimWith({"--content", FixtureContent(), "--data-dir", folder.Data(), "--script",
                              folder.Script(c.script)});
    EXPECT_EQ(r.code, kExitUsage);
    EXPECT_THAT(r.err, HasSubstr(c.message));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.lines) << r.err.substr(0, 2000);
  }
}

}  // namespace
}  // namespace sim::testing
