#include "engine/platform/posix_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace engine::posix_files {
namespace {

using Step = StorageFaultInjector::Step;

// Runs one system call, retrying it while it is interrupted. The fault injector may fake an error
// (or an interruption) in place of the real call.
template <class Call>
long Retry(StorageFaultInjector* faults, Step step, Call call) {
  for (;;) {
    if (faults) {
      if (int fake = faults->Check(step); fake == EINTR) {
        continue;
      } else if (fake != 0) {
        errno = fake;
        return -1;
      }
    }
    long result = static_cast<long>(call());
    if (result == -1 && errno == EINTR) continue;
    return result;
  }
}

bool WriteAll(int fd, std::string_view bytes, StorageFaultInjector* faults) {
  std::size_t limit = faults && faults->writeLimit() > 0 ? faults->writeLimit() : bytes.size();
  while (!bytes.empty()) {
    std::size_t chunk = bytes.size() < limit ? bytes.size() : limit;
    long n = Retry(faults, Step::Write, [&] { return ::write(fd, bytes.data(), chunk); });
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool SyncFile(int fd, StorageFaultInjector* faults) {
  return Retry(faults, Step::Sync, [&] { return ::fsync(fd); }) == 0;
}

// Linux closes the descriptor even when close() is interrupted, so it is never retried; the data
// was synced before, and an interruption loses nothing.
bool CloseFile(int fd, StorageFaultInjector* faults) {
  if (faults) {
    if (int fake = faults->Check(Step::Close); fake != 0 && fake != EINTR) {
      ::close(fd);
      errno = fake;
      return false;
    }
  }
  return ::close(fd) == 0 || errno == EINTR;
}

bool SyncFolder(const std::filesystem::path& dir, StorageFaultInjector* faults) {
  if (faults) {
    int fake = 0;
    while ((fake = faults->Check(Step::SyncFolder)) == EINTR) {
    }
    if (fake != 0) return false;
  }
  int fd = -1;
  do {
    fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd == -1 && errno == EINTR);
  if (fd == -1) return false;
  bool ok = Retry(nullptr, Step::SyncFolder, [&] { return ::fsync(fd); }) == 0;
  ::close(fd);
  return ok;
}

bool EntryExists(const std::filesystem::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Creates a file that did not exist before under a fresh temporary name; the name comes back in `name`.
int CreateTemporary(const std::filesystem::path& dir, std::string& name, StorageFaultInjector* faults) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName();
    std::filesystem::path path = dir / name;
    long fd = Retry(faults, Step::Open,
                    [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); });
    if (fd >= 0) return static_cast<int>(fd);
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// A second name for the current target, so that the old bytes can be put back if the rename cannot be
// made durable. Empty (and true) when there is no target yet.
bool LinkBackup(const std::filesystem::path& dir, const std::filesystem::path& target, std::string& backup,
                StorageFaultInjector* faults) {
  backup.clear();
  if (!EntryExists(target)) return true;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryName();
    std::filesystem::path path = dir / name;
    if (Retry(faults, Step::Link, [&] { return ::link(target.c_str(), path.c_str()); }) == 0) {
      backup = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

std::string TemporaryName() {
  static std::atomic<unsigned long long> counter{0};
  return std::string(kTemporaryPrefix) + std::to_string(static_cast<long long>(::getpid())) + "-" +
         std::to_string(++counter);
}

std::vector<std::string> RemoveLeftoverTemporaries(const std::filesystem::path& dir) {
  std::vector<std::string> removed;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, kTemporaryPrefix.size(), kTemporaryPrefix) != 0) continue;
    // ".wf-tmp-<pid>-<n>": kept while process <pid> runs (kill with no signal only asks whether it does).
    const std::size_t digits = kTemporaryPrefix.size();
    const std::size_t dash = name.find('-', digits);
    long long pid = 0;
    bool ownerKnown = dash != std::string::npos && dash > digits && dash - digits < 10;
    for (std::size_t i = digits; ownerKnown && i < dash; ++i) {
      ownerKnown = name[i] >= '0' && name[i] <= '9';
      pid = pid * 10 + (name[i] - '0');
    }
    if (ownerKnown && pid > 0 && (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
      continue;
    if (::unlink(it->path().c_str()) == 0) removed.push_back(name);
  }
  return removed;
}

bool EnsureFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec);
}

bool IsFile(const std::filesystem::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> ReadAll(const std::filesystem::path& path, StorageFaultInjector* faults) {
  long fd = Retry(faults, Step::Open, [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  if (fd < 0) return std::nullopt;
  std::string bytes;
  struct stat st;
  if (::fstat(static_cast<int>(fd), &st) == 0 && st.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    long n = Retry(faults, Step::Read, [&] { return ::read(static_cast<int>(fd), buffer, sizeof buffer); });
    if (n < 0) {
      ::close(static_cast<int>(fd));
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(static_cast<int>(fd));
  return bytes;
}

bool WriteAtomic(const std::filesystem::path& dir, const std::string& name, std::string_view bytes,
                 StorageFaultInjector* faults) {
  std::string temporary;
  int fd = CreateTemporary(dir, temporary, faults);
  if (fd < 0) return false;
  std::filesystem::path temporaryPath = dir / temporary;
  bool written = WriteAll(fd, bytes, faults) && SyncFile(fd, faults);
  bool closed = CloseFile(fd, faults);
  std::filesystem::path target = dir / name;
  std::string backup;
  if (!written || !closed || !LinkBackup(dir, target, backup, faults)) {
    ::unlink(temporaryPath.c_str());
    return false;
  }
  std::filesystem::path backupPath = dir / backup;
  if (Retry(faults, Step::Rename, [&] { return ::rename(temporaryPath.c_str(), target.c_str()); }) != 0) {
    ::unlink(temporaryPath.c_str());
    if (!backup.empty()) ::unlink(backupPath.c_str());
    return false;
  }
  if (!SyncFolder(dir, faults)) {
    // The new name may not survive a power loss: put the old file back (or take the new one away), so
    // that a failed write always leaves what was there before.
    if (!backup.empty()) {
      if (::rename(backupPath.c_str(), target.c_str()) != 0) ::unlink(backupPath.c_str());
    } else {
      ::unlink(target.c_str());
    }
    SyncFolder(dir, nullptr);
    return false;
  }
  if (!backup.empty()) ::unlink(backupPath.c_str());
  return true;
}

bool AppendLine(const std::filesystem::path& dir, const std::string& name, std::string_view line,
                StorageFaultInjector* faults) {
  std::filesystem::path path = dir / name;
  long opened = Retry(faults, Step::Open,
                      [&] { return ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644); });
  if (opened < 0) return false;
  int fd = static_cast<int>(opened);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  std::string text;
  text.reserve(line.size() + 2);
  // A crash during an earlier append may have left half a line; the new one must not be glued to it.
  if (st.st_size > 0) {
    char last = '\n';
    if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') text += '\n';
  }
  text.append(line);
  text += '\n';
  bool ok = WriteAll(fd, text, faults) && SyncFile(fd, faults);
  ok = CloseFile(fd, faults) && ok;
  if (ok && st.st_size == 0) ok = SyncFolder(dir, faults);
  return ok;
}

bool Remove(const std::filesystem::path& dir, const std::string& name, StorageFaultInjector* faults) {
  std::filesystem::path path = dir / name;
  if (Retry(faults, Step::Unlink, [&] { return ::unlink(path.c_str()); }) != 0) return false;
  // The file is gone whatever the folder sync says; it can only come back after a power loss.
  SyncFolder(dir, faults);
  return true;
}

bool Rename(const std::filesystem::path& dir, const std::string& from, const std::string& to,
            StorageFaultInjector* faults) {
  std::filesystem::path source = dir / from;
  std::filesystem::path target = dir / to;
  if (Retry(faults, Step::Rename, [&] { return ::rename(source.c_str(), target.c_str()); }) != 0)
    return false;
  SyncFolder(dir, faults);
  return true;
}

}  // namespace engine::posix_files
