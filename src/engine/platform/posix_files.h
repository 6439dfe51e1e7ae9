#pragma once
// The file layer under Storage: every operating-system call on the data folder sits in posix_files.cpp,
// so that a build keeping the folder elsewhere (the browser's IndexedDB) swaps that one file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/storage_fault_injector.h"

namespace engine::posix_files {

/// Temporary files of atomic writes begin with this; Storage refuses such names from its callers, so a
/// temporary can never be, or replace, a real file of the folder.
inline constexpr std::string_view kTemporaryPrefix = ".wf-tmp-";

/// A fresh temporary file name: the prefix, the process id and a process-wide counter.
std::string TemporaryName();

/// Removes the temporaries a killed writer left in `dir`: those of processes that no longer run (a
/// running one may be writing its own). Returns the names removed.
std::vector<std::string> RemoveLeftoverTemporaries(const std::filesystem::path& dir);
/// Creates `dir` and its parents when missing; true when it is a folder afterwards.
bool EnsureFolder(const std::filesystem::path& dir);
/// True when `path` is a regular file.
bool IsFile(const std::filesystem::path& path);
/// The whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadAll(const std::filesystem::path& path, StorageFaultInjector* faults);
/// Temporary file (O_EXCL), all bytes, fsync, rename over `dir`/`name`, fsync of the folder. On any
/// failure the folder is left as it was: the temporary is removed and the old file, if any, stays.
bool WriteAtomic(const std::filesystem::path& dir, const std::string& name, std::string_view bytes,
                 StorageFaultInjector* faults);
/// Appends `line` and a newline, then syncs; starts a new line first when the file ends in a torn one.
bool AppendLine(const std::filesystem::path& dir, const std::string& name, std::string_view line,
                StorageFaultInjector* faults);
/// Removes the file; false when there is none or it cannot be removed.
bool Remove(const std::filesystem::path& dir, const std::string& name, StorageFaultInjector* faults);
/// Renames `from` to `to`, replacing `to`; false (nothing changed) when it cannot.
bool Rename(const std::filesystem::path& dir, const std::string& from, const std::string& to,
            StorageFaultInjector* faults);

}  // namespace engine::posix_files
