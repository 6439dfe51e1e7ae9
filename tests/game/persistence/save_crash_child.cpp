// The crash test's helper program. Started once, it starts savers on request: each saver is a forked
// copy that saves the two crash records in turn, without end, until the test kills it. Starting a
// program once instead of a thousand times keeps the test quick.
//
// Usage: save_crash_child <data folder>. Protocol on standard input and output, one byte per request:
//   's' -> fork a saver; answers its process id (a pid_t, binary).
//   'w' -> wait for the last saver to end; answers its wait status (an int, binary).
// The helper ends when its input does.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "engine/platform/storage.h"
#include "game/persistence/save_load_handler.h"
#include "save_test_support.h"

namespace {

bool WriteAll(const void* bytes, std::size_t size) {
  return ::write(STDOUT_FILENO, bytes, size) == static_cast<ssize_t>(size);
}

[[noreturn]] void SaveWithoutEnd(const char* folder) {
  engine::Storage storage(folder);
  const game::SaveData records[2] = {save_testing::CrashRecord(0), save_testing::CrashRecord(1)};
  for (unsigned long i = 1;; ++i) game::SaveLoadHandler::Save(storage, records[i % 2]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_crash_child <data folder>\n");
    return 2;
  }
  pid_t saver = -1;
  char request = 0;
  while (::read(STDIN_FILENO, &request, 1) == 1) {
    if (request == 's') {
      saver = ::fork();
      if (saver == 0) SaveWithoutEnd(argv[1]);
      if (!WriteAll(&saver, sizeof saver)) return 3;
    } else if (request == 'w') {
      int status = -1;
      if (saver > 0 && ::waitpid(saver, &status, 0) != saver) status = -1;
      saver = -1;
      if (!WriteAll(&status, sizeof status)) return 3;
    } else {
      std::fprintf(stderr, "save_crash_child: unknown request '%c'\n", request);
      return 2;
    }
  }
  return 0;
}
