/*
 * Guards one data folder and passes operations on named files down to posix_files. Usable is
 * tested before each of them, so a refused name or an empty folder path fails without touching the
 * disk. Calls that change the folder then record their outcome in the trace, failures too, and
 * return through Committed, which runs the listener only on success.
 */
#include "engine/platform/storage.h"

#include "engine/core/trace.h"
#include "engine/platform/posix_files.h"

namespace engine {

Storage::Storage(std::filesystem::path dir) : dir_(std::move(dir)) {
  // A folder that cannot be made shows up as failing reads and writes; play goes on without saves.
  if (dir_.empty()) return;
  posix_files::EnsureFolder(dir_);
  // A writer killed inside a write leaves its temporary behind; nothing reads it, so it goes at start.
  for (const std::string& name : posix_files::RemoveLeftoverTemporaries(dir_))
    trace::Record("file", "remove_leftover", {{"name", name}});
}

bool Storage::IsValidName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 3 keeps the NUL in the searched set; built from the bare literal, the string would
  // end before it.
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
  return name.compare(0, posix_files::kTemporaryPrefix.size(), posix_files::kTemporaryPrefix) != 0;
}

bool Storage::Exists(const std::string& name) const {
  return Usable(name) && posix_files::IsFile(dir_ / name);
}

std::optional<std::string> Storage::Read(const std::string& name) const {
  if (!Usable(name)) return std::nullopt;
  return posix_files::ReadAll(dir_ / name, faults_);
}

Storage::ReadResult Storage::ReadWithStatus(const std::string& name) const {
  if (!Usable(name)) return {ReadStatus::kIoError, {}};
  // A folder of that name also counts as missing, since Exists accepts regular files only. A file
  // that vanishes between this test and the read comes back as kIoError.
  if (!Exists(name)) return {ReadStatus::kMissing, {}};
  std::optional<std::string> bytes = Read(name);
  if (!bytes) return {ReadStatus::kIoError, {}};
  return {ReadStatus::kRead, std::move(*bytes)};
}

bool Storage::Write(const std::string& name, const std::string& bytes) {
  bool ok = Usable(name) && posix_files::WriteAtomic(dir_, name, bytes, faults_);
  if (trace::Active()) trace::Record("file", "write", {{"name", name}, {"bytes", bytes.size()}, {"ok", ok}});
  return Committed(ok);
}

bool Storage::AppendLine(const std::string& name, const std::string& line) {
  bool ok = Usable(name) && line.find('\n') == std::string::npos &&
            posix_files::AppendLine(dir_, name, line, faults_);
  // The count includes the newline that ends the line: "abc" is recorded as 4 bytes.
  if (trace::Active())
    trace::Record("file", "append", {{"name", name}, {"bytes", line.size() + 1}, {"ok", ok}});
  return Committed(ok);
}

bool Storage::Delete(const std::string& name) {
  bool ok = Usable(name) && posix_files::Remove(dir_, name, faults_);
  if (trace::Active()) trace::Record("file", "delete", {{"name", name}, {"ok", ok}});
  return Committed(ok);
}

bool Storage::Rename(const std::string& from, const std::string& to) {
  bool ok = Usable(from) && Usable(to) && posix_files::Rename(dir_, from, to, faults_);
  if (trace::Active()) trace::Record("file", "rename", {{"from", from}, {"to", to}, {"ok", ok}});
  return Committed(ok);
}

}  // namespace engine
