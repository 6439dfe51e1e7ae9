/*
 * Runs Storage against real temporary folders and then inspects those folders through TempFolder,
 * so a result does not rest on Storage's own word. A write is expected to be all or nothing:
 * either the new bytes are under the asked name, or names and contents are as before. A
 * FaultInjector handed to the storage makes one chosen step fail, or cuts writes short, to reach
 * the error paths. Two observers are checked as well: the trace sink, which also hears of failed
 * changes, and the commit listener, which hears only of changes that succeeded.
 */
#include "engine/platform/storage.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "engine/core/trace.h"
#include "engine/platform/posix_files.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using Step = Storage::FaultInjector::Step;
using testing::TempFolder;

TEST(StorageNames, RefusesEverythingButPlainNames) {
  struct Case {
    std::string name;
    bool valid;
  };
  // A leading dot is not refused in itself: ".hidden" and "..." pass, while the exact names "."
  // and ".." do not. The backslash is refused although POSIX allows it in a file name. The
  // explicit length 3 keeps the zero byte and the "b" in the string; built from the literal alone,
  // the name would be the valid "a".
  const std::vector<Case> cases = {
      {"sd.json", true},      {"sd.json.bak", true},
      {".hidden", true},      {"...", true},
      {"a b", true},          {"", false},
      {".", false},           {"..", false},
      {"../x", false},        {"a/b", false},
      {"/etc", false},        {"a\\b", false},
      {"..\\x", false},       {std::string("a\0b", 3), false},
      {".wf-tmp-1-2", false},
  };
  TempFolder parent;
  // The storage works one level below the temporary folder, so that a "../x" which got through
  // would appear among the parent's names.
  Storage storage(parent.path() / "data");
  for (const auto& c : cases) {
    SCOPED_TRACE("name: '" + c.name + "'");
    EXPECT_EQ(Storage::IsValidName(c.name), c.valid);
    // Valid names stop here and are never written, which is why the data folder must still be
    // empty at the end.
    if (c.valid) continue;
    EXPECT_FALSE(storage.Write(c.name, "x"));
    EXPECT_FALSE(storage.AppendLine(c.name, "x"));
    EXPECT_FALSE(storage.Read(c.name).has_value());
    EXPECT_FALSE(storage.Exists(c.name));
    EXPECT_FALSE(storage.Delete(c.name));
    EXPECT_FALSE(storage.Rename(c.name, "ok"));
    EXPECT_FALSE(storage.Rename("ok", c.name));
  }
  // Nothing reached the folder or its parent.
  EXPECT_EQ(parent.Names(), (std::set<std::string>{"data"}));
  EXPECT_TRUE(std::filesystem::is_empty(parent.path() / "data"));
}

TEST(Storage, WritesReadsRenamesAndDeletesWholeFiles) {
  TempFolder folder;
  Storage storage(folder.path());
  // Five bytes: a, zero, b, newline, c. Without the length the string would end at the zero and
  // hold only "a".
  const std::string binary("a\0b\nc", 5);
  EXPECT_FALSE(storage.Exists("sd.json"));
  EXPECT_FALSE(storage.Read("sd.json").has_value());
  ASSERT_TRUE(storage.Write("sd.json", binary));
  EXPECT_TRUE(storage.Exists("sd.json"));
  EXPECT_EQ(storage.Read("sd.json"), binary);
  ASSERT_TRUE(storage.Write("sd.json", ""));  // replacing with an empty file
  // An empty file reads as a present, empty string. That differs from a missing file, which gives
  // no value at all.
  EXPECT_EQ(storage.Read("sd.json"), "");

  ASSERT_TRUE(storage.Write("b", "bee"));
  EXPECT_TRUE(storage.Rename("b", "sd.json"));  // replaces the target
  EXPECT_EQ(storage.Read("sd.json"), "bee");
  EXPECT_FALSE(storage.Exists("b"));
  EXPECT_FALSE(storage.Rename("missing", "c"));

  EXPECT_TRUE(storage.Delete("sd.json"));
  // The second delete finds nothing, and that counts as a failure.
  EXPECT_FALSE(storage.Delete("sd.json"));
  EXPECT_TRUE(folder.Names().empty());
}

TEST(Storage, CreatesAMissingFolder) {
  TempFolder parent;
  Storage storage(parent.path() / "a" / "b");
  EXPECT_TRUE(storage.Write("f", "1"));
  EXPECT_EQ(parent.Get("a/b/f"), "1");
}

TEST(Storage, WithoutAFolderEverythingFails) {
  TempFolder folder;
  auto cwd = std::filesystem::current_path();
  // Joining an empty folder with "f" gives a relative path, which would land in the working
  // directory. Moving that directory into the temporary folder makes such a stray file visible to
  // Names() below.
  std::filesystem::current_path(folder.path());
  Storage storage{std::filesystem::path()};
  EXPECT_FALSE(storage.Write("f", "1"));
  EXPECT_FALSE(storage.AppendLine("g", "1"));
  // Put back before the temporary folder goes away, so later tests do not run in a removed
  // directory.
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(folder.Names().empty());
}

// One way for a write to fail: the step, the errno it reports, whether a file of that name exists
// beforehand, and the label that ends the test's name.
struct FailedStep {
  Step step;
  int error;
  bool oldFileThere;
  const char* label;
};

class StorageFailedWrite : public ::testing::TestWithParam<FailedStep> {};

TEST_P(StorageFailedWrite, LeavesTheFolderAsItWas) {
  const FailedStep& p = GetParam();
  TempFolder folder;
  Storage storage(folder.path());
  // The length 19 covers 14 bytes of JSON, the zero byte and "tail", so an old file restored only
  // up to its first zero byte would not compare equal.
  const std::string old = std::string("{\"money\":5000}\0tail", 19);
  if (p.oldFileThere) folder.Put("sd.json", old);
  folder.Put("sd.json.bak", "backup");
  const auto before = folder.Names();

  Storage::FaultInjector faults;
  faults.FailCall(p.step, 1, p.error);
  storage.SetFaultInjector(&faults);
  EXPECT_FALSE(storage.Write("sd.json", "{\"money\":1}"));
  // Exactly one call also shows that a real error is not retried, unlike EINTR in the test further
  // down.
  EXPECT_EQ(faults.Calls(p.step), 1) << "the step was never reached";
  EXPECT_EQ(folder.Names(), before);  // no temporary left, nothing new
  // Without an old file, the comparison of names above already proves that no "sd.json" was left
  // behind.
  if (p.oldFileThere) {
    EXPECT_EQ(folder.Get("sd.json"), old);
  }
  EXPECT_EQ(folder.Get("sd.json.bak"), "backup");

  // The failure was one call: the next write goes through.
  EXPECT_TRUE(storage.Write("sd.json", "{\"money\":2}"));
  // The injector is still attached here; only the first call of the step was set to fail.
  EXPECT_EQ(folder.Get("sd.json"), "{\"money\":2}");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"sd.json", "sd.json.bak"}));
}

// Each step runs with an old file whose bytes must survive. Write, Rename and SyncFolder also run
// without one, where the name must stay absent.
INSTANTIATE_TEST_SUITE_P(EachStep, StorageFailedWrite,
                         ::testing::Values(FailedStep{Step::Open, ENOSPC, true, "Open"},
                                           FailedStep{Step::Write, ENOSPC, true, "Write"},
                                           FailedStep{Step::Write, EIO, false, "WriteNoOld"},
                                           FailedStep{Step::Sync, EIO, true, "Sync"},
                                           FailedStep{Step::Close, EIO, true, "Close"},
                                           FailedStep{Step::Link, EMLINK, true, "Link"},
                                           FailedStep{Step::Rename, EIO, true, "Rename"},
                                           FailedStep{Step::Rename, EIO, false, "RenameNoOld"},
                                           FailedStep{Step::SyncFolder, EIO, true, "SyncFolder"},
                                           FailedStep{Step::SyncFolder, EIO, false, "SyncFolderNoOld"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Storage, RetriesInterruptedCallsAndShortWrites) {
  TempFolder folder;
  Storage storage(folder.path());
  folder.Put("sd.json", "old");
  Storage::FaultInjector faults;
  // Close is not in this list: on Linux a close interrupted by a signal has already released the
  // descriptor, so it is not a call to repeat.
  for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Link, Step::Rename, Step::SyncFolder})
    faults.FailCall(step, 1, EINTR);
  // The 20 bytes go out at most 3 at a time: six calls carry 18 and a seventh carries the last 2.
  faults.LimitWriteSize(3);
  storage.SetFaultInjector(&faults);
  const std::string bytes = "0123456789abcdefghij";
  ASSERT_TRUE(storage.Write("sd.json", bytes));
  EXPECT_EQ(folder.Get("sd.json"), bytes);
  EXPECT_EQ(faults.Calls(Step::Write), 1 + 7);  // the interrupted call, then 7 short ones
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"sd.json"}));
}

TEST(Storage, TemporariesNeverTakeTheNameOfAFileInTheFolder) {
  TempFolder folder;
  Storage storage(folder.path());
  for (int i = 0; i < 100; ++i) {
    std::string name = posix_files::TemporaryName();
    // Since callers cannot pass such a name to Storage, their files and the temporaries can never
    // collide through it.
    ASSERT_FALSE(Storage::IsValidName(name)) << name;
  }
  // Files already holding the next temporary names (left by a crash, say) are neither replaced nor
  // mistaken for the new temporary.
  std::string next = posix_files::TemporaryName();
  // The name ends in a dash and a counter. The stem keeps that dash, so with a counter of 7 the
  // files planted below end in 8, 9 and 10, the names the next write would try first.
  std::string stem = next.substr(0, next.rfind('-') + 1);
  long counter = std::stol(next.substr(next.rfind('-') + 1));
  // This is the state after the write, so "sd.json" is listed before it exists. The planted names
  // join it in the loop.
  std::set<std::string> expected = {"sd.json", "sd.json.bak", "sd.json.tmp"};
  for (long i = 1; i <= 3; ++i) {
    folder.Put(stem + std::to_string(counter + i), "stale");
    expected.insert(stem + std::to_string(counter + i));
  }
  folder.Put("sd.json.bak", "bak");
  folder.Put("sd.json.tmp", "tmp");
  ASSERT_TRUE(storage.Write("sd.json", "new"));
  EXPECT_EQ(folder.Names(), expected);
  EXPECT_EQ(folder.Get("sd.json"), "new");
  EXPECT_EQ(folder.Get("sd.json.bak"), "bak");
  EXPECT_EQ(folder.Get("sd.json.tmp"), "tmp");
  EXPECT_EQ(folder.Get(stem + std::to_string(counter + 1)), "stale");
}

// A process that has ended: its temporaries are leftovers.
long EndedProcess() {
  pid_t child = ::fork();
  // _exit skips the exit handlers and the flushing of buffers that the child inherited from the
  // test process.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // Once waitpid has collected the child, its id no longer belongs to a process. Before that, the
  // ended child would still hold the id and look alive to a signal check.
  return child;
}

TEST(Storage, RemovesTheTemporariesOfEndedWritersAtStart) {
  TempFolder folder;
  const std::string prefix(posix_files::kTemporaryPrefix);
  const std::string ended = prefix + std::to_string(EndedProcess()) + "-7";
  // The parent of the test process serves as another writer that is still running, so its
  // temporary must stay.
  const std::string running = prefix + std::to_string(::getppid()) + "-1";
  const std::string own = posix_files::TemporaryName();
  // No process id can be read from this name, and it is expected to be removed like a leftover.
  const std::string malformed = prefix + "x";
  for (const std::string& name : {ended, running, own, malformed, std::string("sd.json"), std::string(".wf-tmp")})
    folder.Put(name, "bytes");
  std::vector<trace::Json> removed;
  // The sink must be in place before the storage is built, because the removal happens in the
  // constructor. It is reset right after, as it refers to a local vector.
  trace::SetSink([&](std::string_view kind, std::string_view name, const trace::Json& data) {
    if (kind == "file" && name == "remove_leftover") removed.push_back(data.at("name"));
  });
  Storage storage(folder.path());
  trace::SetSink(nullptr);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{running, own, "sd.json", ".wf-tmp"}));
  // A folder is listed in no fixed order, so the names are sorted. The ended writer's comes first
  // because its id starts with a digit, which sorts before "x".
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<trace::Json>{ended, malformed}));
}

TEST(Storage, AppendLineKeepsEveryWholeLine) {
  TempFolder folder;
  Storage storage(folder.path());
  EXPECT_TRUE(storage.AppendLine("log", "one"));
  EXPECT_TRUE(storage.AppendLine("log", "two"));
  // Text holding a newline would become two lines, so it is refused whole and the log stays as it
  // was.
  EXPECT_FALSE(storage.AppendLine("log", "three\nfour"));
  EXPECT_EQ(folder.Get("log"), "one\ntwo\n");

  // A line torn by a crash does not swallow the next one.
  folder.Put("torn", "one\ntw");
  // The file does not end in a newline, so one is added before the new line: "tw" stays as a line
  // of its own and "three" follows intact.
  EXPECT_TRUE(storage.AppendLine("torn", "three"));
  EXPECT_EQ(folder.Get("torn"), "one\ntw\nthree\n");

  Storage::FaultInjector faults;
  faults.FailCall(Step::Write, 1, ENOSPC);
  storage.SetFaultInjector(&faults);
  EXPECT_FALSE(storage.AppendLine("log", "lost"));
  EXPECT_EQ(folder.Get("log"), "one\ntwo\n");
}

TEST(Storage, RecordsEveryChangeInTheTrace) {
  std::vector<trace::Json> records;
  trace::SetSink([&](std::string_view kind, std::string_view name, const trace::Json& data) {
    records.push_back({{"kind", kind}, {"name", name}, {"data", data}});
  });
  TempFolder folder;
  Storage storage(folder.path());
  storage.Write("sd.json", "12345");
  storage.Write("../sd.json", "1");
  storage.AppendLine("log", "ab");
  storage.Rename("sd.json", "sd.json.bak");
  storage.Delete("sd.json.bak");
  storage.Delete("sd.json.bak");
  trace::SetSink(nullptr);
  // Failed changes are recorded too, with ok false: the refused name and the second delete. The
  // append counts 3 bytes for "ab" because the newline is included.
  const std::vector<trace::Json> expected = {
      {{"kind", "file"}, {"name", "write"}, {"data", {{"name", "sd.json"}, {"bytes", 5}, {"ok", true}}}},
      {{"kind", "file"}, {"name", "write"}, {"data", {{"name", "../sd.json"}, {"bytes", 1}, {"ok", false}}}},
      {{"kind", "file"}, {"name", "append"}, {"data", {{"name", "log"}, {"bytes", 3}, {"ok", true}}}},
      {{"kind", "file"},
       {"name", "rename"},
       {"data", {{"from", "sd.json"}, {"to", "sd.json.bak"}, {"ok", true}}}},
      {{"kind", "file"}, {"name", "delete"}, {"data", {{"name", "sd.json.bak"}, {"ok", true}}}},
      {{"kind", "file"}, {"name", "delete"}, {"data", {{"name", "sd.json.bak"}, {"ok", false}}}},
  };
  EXPECT_EQ(records, expected);
}

// The web build copies the folder away from the listener: each call must come after the change is in the
// folder, and a failed change must not ask for a copy.
TEST(Storage, TellsItsListenerOfEveryChangeThatReachedTheFolder) {
  TempFolder folder;
  Storage storage(folder.path());
  std::vector<std::string> seen;
  // The listener reads the file at the moment it is called, so each entry shows what the folder
  // held by then; "-" means that "sd.json" was not there.
  storage.SetCommitListener([&] { seen.push_back(storage.Read("sd.json").value_or("-")); });
  storage.Write("sd.json", "1");
  storage.Write("../sd.json", "2");
  storage.AppendLine("sd.json", "3");
  storage.AppendLine("sd.json", "bad\nline");
  storage.Rename("missing", "other");
  storage.Rename("sd.json", "sd.json.bak");
  storage.Delete("sd.json.bak");
  storage.Delete("sd.json.bak");
  Storage::FaultInjector faults;
  faults.FailCall(Step::Rename, 1, EIO);
  storage.SetFaultInjector(&faults);
  storage.Write("sd.json", "4");
  // Four changes succeed: the write gives "1", the append "1\n3\n", and after the rename and the
  // first delete the name is absent. The refused name, the two-line append, the missing source,
  // the second delete and the failed rename step add no entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "1\n3\n", "-", "-"}));
}

}  // namespace
}  // namespace engine
