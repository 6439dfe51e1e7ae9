#pragma once
// The persistent data folder: whole-file exists, read, write and delete. Every write is atomic.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Storage {
 public:
  /// Creates the folder if it is missing.
  explicit Storage(std::filesystem::path dir);

  const std::filesystem::path& dir() const { return dir_; }
  /// File names are plain names inside the folder; anything else ("../x", "a/b", "") is refused.
  bool Exists(const std::string& name) const;
  std::optional<std::string> Read(const std::string& name) const;
  /// Writes a temporary file beside the target, flushes and syncs it, renames it over the target and
  /// syncs the folder: a crash leaves the old file or the new one. False (old file untouched, no
  /// temporary left) when any step fails.
  bool Write(const std::string& name, const std::string& bytes);
  /// Appends one line (a log); a crash may lose the line being written, never earlier ones.
  bool AppendLine(const std::string& name, const std::string& line);
  bool Delete(const std::string& name);
  bool Rename(const std::string& from, const std::string& to);

 private:
  std::filesystem::path dir_;
};

}  // namespace engine
