// Recorded plays: a play the runner records verifies on replay with its map and cost, and every kind
// of tampering (a pole moved, a cut dropped, a frame changed, the claimed end edited, another start
// save or other content) is refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "app/sim/play_file.h"
#include "app/sim/play_replay.h"
#include "game/persistence/save_data.h"
#include "game/persistence/save_data_writer.h"
#include "sim_test_run.h"

namespace sim {
namespace {

using testing::ReadWholeFile;
using testing::RunSimWith;
using testing::WriteTempFile;

// The content folder is fixed at build time by a macro. Recording and verifying both use it, so
// the content versions agree unless a case changes the one in the play.
const std::string kContent = WF_CONTENT_DIR;

// Map 1's first order with a drag, a chainsaw cut and a pan; no expect of its own, so that only the
// replay's end can tell a tampered play.
const char* kPlay = R"(seconds 1
tap UI/OrderPanel/BeginButton
seconds 2.1
drag at world 0 0 0 to world -2 0 2 frames 20
frames 2
tap UI/ModePanel/Chainsaw/Button
press at world -3 0 3
frames 1
release
frames 1
tap UI/ModePanel/Yellow/Button
drag at world -2 1.5 2 to world -4 0 4 frames 20
frames 2
drag at world -4 1.5 4 to world -5 0 5 frames 20
seconds 1
)";

// Changes the first match only. A text that is not found fails the test, because a tampering that
// changed nothing would otherwise pass an honest play off as a tampered one.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The exit code and what --verify printed.
std::pair<int, std::string> Verify(const PlayFile& play) {
  // The play goes through a real file, so writing and reading it back are part of what is checked.
  // Output and errors are joined, so a case need not know which stream its message went to.
  const std::string file = WriteTempFile("tampered.play", WritePlayFile(play));
  std::ostringstream out, err;
  const int code = VerifyPlayFile(file, kContent, out, err);
  return {code, out.str() + err.str()};
}

TEST(RecordedPlay, HonestPlaysVerifyAndTamperedOnesDoNot) {
  // The empty file only provides a path for the runner to record into.
  const std::string file = WriteTempFile("honest.play", "");
  const auto run = RunSimWith({"--content", kContent, "--record", file, "--trace", "/dev/null"}, kPlay);
  ASSERT_EQ(run.code, 0) << run.err;
  const PlayFile honest = ParsePlayFile(ReadWholeFile(file));
  // The case that edits the claimed hash dereferences this end, so the test stops here if it is
  // not there.
  ASSERT_TRUE(honest.end);
  EXPECT_EQ(honest.contentVersion, ContentVersion(kContent));
  // Each case edits its own copy of the honest play, then names the exit code and a part of what
  // must be printed.
  struct Case {
    const char* what;
    std::function<void(PlayFile&)> tamper;
    int code;
    const char* says;
  };
  // The cost of 325 is three poles at 100 and one cut tree at 25. Dropping the cut keeps its
  // "frames 1", so the replay ends at the right frame and only the state can give it away; the
  // added frame, in contrast, is reported by its frame number. The last three cases are refused
  // for what the file says, with reasons other than a differing end.
  const Case cases[] = {
      {"honest", [](PlayFile&) {}, 0, "verified: map 1; 1 order completed; cost 325"},
      {"a pole moved",
       [](PlayFile& p) { p.script = Replace(p.script, "world -4 0 4 frames", "world -4 0 3.5 frames"); }, 1,
       "not verified: the replay ends in state"},
      {"a cut dropped (frames kept)",
       [](PlayFile& p) { p.script = Replace(p.script, "press at world -3 0 3\nframes 1\nrelease\n", "frames 1\n"); },
       1, "not verified: the replay ends in state"},
      {"a frame added", [](PlayFile& p) { p.script = Replace(p.script, "frames 2\n", "frames 3\n"); }, 1,
       "not verified: the replay ends at frame"},
      {"the money claimed", [](PlayFile& p) { p.end->hash = "0123456789abcdef"; }, 1,
       "not verified: the replay ends in state"},
      {"another start save",
       [](PlayFile& p) { p.startSave = game::SaveDataWriter::Write(game::SaveData(9000)).value(); }, 1,
       "not verified: the replay ends in state"},
      {"other content", [](PlayFile& p) { p.contentVersion = "0000000000000000"; }, 1,
       "not verified: it was played on other content"},
      {"no end", [](PlayFile& p) { p.end.reset(); }, 1, "not verified: the play was written before it ended"},
      {"a broken script", [](PlayFile& p) { p.script += "jump 3\n"; }, 1, "not verified: its script does not read"},
  };
  for (const Case& c : cases) {
    // Copying afresh keeps one case's tampering out of the next.
    PlayFile play = honest;
    c.tamper(play);
    const auto [code, said] = Verify(play);
    EXPECT_EQ(code, c.code) << c.what << ": " << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << c.what << ": " << said;
  }
}

TEST(PlayFiles, DamagedFilesAreRefusedWithTheReason) {
  // Fields not set here keep their defaults, and the replacements below rely on how those are
  // written: version 1, seed 1, width 720 and a null start save. If a default or the layout
  // changes, Replace reports the text it could not find.
  PlayFile good;
  good.contentVersion = "00";
  good.script = "frames 1\n";
  const std::string text = WritePlayFile(good);
  // Reading and writing again must give the same bytes, so no field is lost or reformatted on the
  // way.
  EXPECT_EQ(WritePlayFile(ParsePlayFile(text)), text);
  struct Case {
    std::string text;
    const char* says;
  };
  // The first three are no play at all: broken JSON, JSON of the wrong kind, and an object with
  // another format name. Each of the others spoils a single field of a good file, so the message
  // has to point at that field.
  const Case cases[] = {
      {"{", "not JSON"},
      {"[]", "not a play file"},
      {R"({"format": "other"})", "not a play file"},
      {Replace(text, "\"version\": 1", "\"version\": 2"), "version 2"},
      {Replace(text, "\"seed\": 1", "\"seed\": -1"), "'seed' is not"},
      {Replace(text, "\"width\": 720", "\"width\": 0"), "the screen"},
      {Replace(text, "\"script\": \"frames 1\\n\"", "\"script\": 3"), "'script' is not"},
      {Replace(text, "\"startSave\": null", "\"startSave\": 5"), "'startSave'"},
  };
  for (const Case& c : cases) {
    try {
      ParsePlayFile(c.text);
      // Unlike FAIL, this records the failure and goes on, so one file wrongly accepted does not
      // hide the cases after it.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const PlayFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace sim
