#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/platform/storage.h"
#include "game/persistence/save_data_reader.h"
#include "game/persistence/save_load_handler.h"
#include "save_test_support.h"

namespace game {
namespace {

using save_testing::CrashRecord;
using save_testing::DataFolder;

// The helper program (save_crash_child.cpp), which forks savers for the test to kill.
class SaverHelper {
 public:
  explicit SaverHelper(const std::filesystem::path& folder) {
    int toHelper[2], fromHelper[2];
    if (::pipe(toHelper) != 0 || ::pipe(fromHelper) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toHelper[0], STDIN_FILENO);
      ::dup2(fromHelper[1], STDOUT_FILENO);
      for (int fd : {toHelper[0], toHelper[1], fromHelper[0], fromHelper[1]}) ::close(fd);
      ::execl(WF_SAVE_CRASH_CHILD, WF_SAVE_CRASH_CHILD, folder.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(toHelper[0]);
    ::close(fromHelper[1]);
    to_ = toHelper[1];
    from_ = fromHelper[0];
  }
  ~SaverHelper() {
    if (to_ >= 0) ::close(to_);  // the helper ends with its input
    if (from_ >= 0) ::close(from_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }

  /// The process id of a new saver, or -1.
  pid_t StartSaver() {
    pid_t saver = -1;
    return Ask('s', saver) ? saver : -1;
  }
  /// The wait status of the last saver once it has ended, or -1.
  int WaitForSaver() {
    int status = -1;
    return Ask('w', status) ? status : -1;
  }

 private:
  template <class Answer>
  bool Ask(char request, Answer& answer) {
    return to_ >= 0 && ::write(to_, &request, 1) == 1 &&
           ::read(from_, &answer, sizeof answer) == static_cast<ssize_t>(sizeof answer);
  }

  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
};

// Which crash record a text holds: 0, 1, or -1 for neither.
int WhichRecord(const std::optional<SaveData>& data) {
  if (!data) return -1;
  if (*data == CrashRecord(0)) return 0;
  if (*data == CrashRecord(1)) return 1;
  return -1;
}

TEST(SaveCrash, AKillAtAnyMomentOfSavingLeavesTheOldRecordOrTheNew) {
  // A memory-backed folder when there is one: the kill is of a process, not a power cut, so the disk
  // adds nothing but the wait for its syncs.
  DataFolder folder(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "");
  engine::Storage storage(folder.path());
  ASSERT_TRUE(SaveLoadHandler::Save(storage, CrashRecord(0)));
  SaverHelper helper(folder.path());
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> delayMicros(0, 5000);
  int killsInsideAWrite = 0;
  int seen[2] = {0, 0};
  // At least 1,000 kills; on a loaded machine fewer of them land inside a write, so the run goes on
  // (up to 4,000 kills) until enough have.
  for (int kill = 0; kill < 1000 || (killsInsideAWrite <= 40 && kill < 4000); ++kill) {
    pid_t saver = helper.StartSaver();
    ASSERT_GT(saver, 0) << "no saver started at kill " << kill;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(saver, SIGKILL);
    int status = helper.WaitForSaver();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill;

    // A sound file needs no putting aside, so loading changes nothing here; anything else shows as a
    // damaged copy or as a record that is neither of the two.
    int which = WhichRecord(SaveLoadHandler::Load(storage));
    ASSERT_NE(which, -1) << "kill " << kill;
    ++seen[which];
    ASSERT_TRUE(folder.Has(SaveLoadHandler::kFileName)) << "kill " << kill;
    if (folder.Has(SaveLoadHandler::kBackupName)) {
      ASSERT_NE(WhichRecord(SaveDataReader::Read(folder.Get(SaveLoadHandler::kBackupName))), -1)
          << "backup after kill " << kill;
    }
    bool insideAWrite = false;
    for (const auto& name : folder.Names()) {
      ASSERT_EQ(name.find(".damaged"), std::string::npos) << name << " after kill " << kill;
      // A kill inside a write leaves its temporaries behind; count and clear them.
      if (name.rfind(".wf-tmp-", 0) == 0) {
        insideAWrite = true;
        std::filesystem::remove(folder.path() / name);
      }
    }
    if (insideAWrite) ++killsInsideAWrite;
  }
  // About one kill in seven lands between a write's temporary file and its rename; the rest land in
  // the other steps of a save.
  EXPECT_GT(killsInsideAWrite, 40) << "too few kills landed inside a write to prove anything";
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  RecordProperty("kills_inside_a_write", killsInsideAWrite);
}

}  // namespace
}  // namespace game
