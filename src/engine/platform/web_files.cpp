// The file layer of the web build: the data folder lives in the browser's in-memory file system (which
// the front-end mirrors to IndexedDB after every change), reached through the standard library alone.
// There is no power loss to survive between a write and its rename here: a page that dies loses the
// memory and keeps whatever IndexedDB last committed, and that commit holds whole files only. What
// matters is that a failed write leaves the old file, and that temporaries never pass for real files.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/posix_files.h"

namespace engine::posix_files {
namespace {

using Step = StorageFaultInjector::Step;

// The fault injector's verdict on one call (interruptions are retried, as the desktop layer does).
bool Faked(StorageFaultInjector* faults, Step step) {
  if (!faults) return false;
  for (;;) {
    int fake = faults->Check(step);
    if (fake == 0) return false;
    if (fake != EINTR) return true;
  }
}

bool EntryExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

bool WriteBytes(std::ofstream& out, std::string_view bytes, StorageFaultInjector* faults) {
  std::size_t limit = faults && faults->writeLimit() > 0 ? faults->writeLimit() : bytes.size();
  while (!bytes.empty()) {
    std::size_t chunk = bytes.size() < limit ? bytes.size() : limit;
    if (Faked(faults, Step::Write)) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(chunk));
    if (!out) return false;
    bytes.remove_prefix(chunk);
  }
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

std::string TemporaryName() {
  static unsigned long long counter = 0;
  return std::string(kTemporaryPrefix) + "web-" + std::to_string(++counter);
}

std::vector<std::string> RemoveLeftoverTemporaries(const std::filesystem::path& dir) {
  // The page is the only writer of its folder, and nothing is being written while it starts.
  std::vector<std::string> removed;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec), end;
  std::vector<std::filesystem::path> found;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, kTemporaryPrefix.size(), kTemporaryPrefix) == 0) found.push_back(it->path());
  }
  for (const auto& path : found) {
    std::error_code removeError;
    if (std::filesystem::remove(path, removeError)) removed.push_back(path.filename().string());
  }
  return removed;
}

bool EnsureFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec);
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> ReadAll(const std::filesystem::path& path, StorageFaultInjector* faults) {
  if (!IsFile(path) || Faked(faults, Step::Open)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  if (Faked(faults, Step::Read)) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteAtomic(const std::filesystem::path& dir, const std::string& name, std::string_view bytes,
                 StorageFaultInjector* faults) {
  std::filesystem::path temporary;
  for (int attempt = 0; attempt < 100 && temporary.empty(); ++attempt) {
    std::filesystem::path candidate = dir / TemporaryName();
    if (!EntryExists(candidate)) temporary = candidate;
  }
  if (temporary.empty() || Faked(faults, Step::Open)) return false;
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    written = out && WriteBytes(out, bytes, faults) && !Faked(faults, Step::Sync);
    out.close();
    written = written && !out.fail() && !Faked(faults, Step::Close);
  }
  std::error_code ec;
  if (written && !Faked(faults, Step::Rename)) {
    std::filesystem::rename(temporary, dir / name, ec);
    if (!ec) return true;
  }
  RemoveQuietly(temporary);
  return false;
}

bool AppendLine(const std::filesystem::path& dir, const std::string& name, std::string_view line,
                StorageFaultInjector* faults) {
  std::filesystem::path path = dir / name;
  if (Faked(faults, Step::Open)) return false;
  std::string text;
  text.reserve(line.size() + 2);
  {
    // A line cut short earlier must not be glued to the new one.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (in && in.tellg() > 0) {
      in.seekg(-1, std::ios::end);
      char last = '\n';
      if (in.get(last) && last != '\n') text += '\n';
    }
  }
  text.append(line);
  text += '\n';
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  bool ok = WriteBytes(out, text, faults) && !Faked(faults, Step::Sync);
  out.close();
  return ok && !out.fail() && !Faked(faults, Step::Close);
}

bool Remove(const std::filesystem::path& dir, const std::string& name, StorageFaultInjector* faults) {
  std::filesystem::path path = dir / name;
  if (!EntryExists(path) || Faked(faults, Step::Unlink)) return false;
  std::error_code ec;
  return std::filesystem::remove(path, ec) && !ec;
}

bool Rename(const std::filesystem::path& dir, const std::string& from, const std::string& to,
            StorageFaultInjector* faults) {
  std::filesystem::path source = dir / from;
  if (!EntryExists(source) || Faked(faults, Step::Rename)) return false;
  std::error_code ec;
  std::filesystem::rename(source, dir / to, ec);
  return !ec;
}

}  // namespace engine::posix_files
