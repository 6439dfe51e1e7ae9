#pragma once
// The persistent data folder: whole-file exists, read, write and delete. Every write is atomic.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/storage_fault_injector.h"

namespace engine {

class Storage {
 public:
  using FaultInjector = StorageFaultInjector;

  /// Creates the folder if it is missing, and removes the temporaries that writers killed inside a
  /// write left in it (see posix_files::RemoveLeftoverTemporaries). An empty path is a storage without a folder: every
  /// operation on it fails, so nothing ever lands in the working directory.
  explicit Storage(std::filesystem::path dir);

  const std::filesystem::path& dir() const { return dir_; }
  /// File names are plain names inside the folder; anything else ("", ".", "..", names holding '/',
  /// '\\' or NUL, and the names of the storage's own temporaries) is refused.
  static bool IsValidName(const std::string& name);

  /// True when a regular file of that name is in the folder.
  bool Exists(const std::string& name) const;
  /// The whole file; nullopt when it is missing, unreadable or the name is refused.
  std::optional<std::string> Read(const std::string& name) const;

  /// What a read found: the whole file, no such file, or a file that is there but could not be read
  /// (an I/O error, or a refused name; a later read may work). Whether the bytes make sense is the
  /// reader's judgement, not the storage's.
  enum class ReadStatus { kRead, kMissing, kIoError };
  struct ReadResult {
    ReadStatus status = ReadStatus::kMissing;
    std::string bytes;  // the file, when kRead
  };
  ReadResult ReadWithStatus(const std::string& name) const;
  /// Writes a temporary file beside the target, flushes and syncs it, renames it over the target and
  /// syncs the folder: a crash leaves the old file or the new one. False (old file untouched, no
  /// temporary left) when any step fails.
  bool Write(const std::string& name, const std::string& bytes);
  /// Appends one line (a log); a crash may lose the line being written, never earlier ones. Lines
  /// holding a newline are refused.
  bool AppendLine(const std::string& name, const std::string& line);
  /// True when the file was there and has been removed.
  bool Delete(const std::string& name);
  /// Renames `from` to `to`, replacing a file called `to`; false (nothing changed) when it cannot.
  bool Rename(const std::string& from, const std::string& to);

  /// Called after every change that reached the folder (a write, an append, a delete or a rename that
  /// succeeded), never after a failed one; the web build copies the folder to IndexedDB from here.
  /// Empty to stop.
  void SetCommitListener(std::function<void()> listener) { committed_ = std::move(listener); }

  /// Test hook: fakes failures of the low-level calls; not owned, null to stop.
  void SetFaultInjector(FaultInjector* faults) { faults_ = faults; }

 private:
  bool Usable(const std::string& name) const { return !dir_.empty() && IsValidName(name); }
  bool Committed(bool ok) {
    if (ok && committed_) committed_();
    return ok;
  }
  std::filesystem::path dir_;
  FaultInjector* faults_ = nullptr;
  std::function<void()> committed_;
};

}  // namespace engine
