#include "engine/platform/storage.h"

namespace engine {
Storage::Storage(std::filesystem::path dir) : dir_(std::move(dir)) {}
bool Storage::Exists(const std::string&) const { return false; }
std::optional<std::string> Storage::Read(const std::string&) const { return std::nullopt; }
bool Storage::Write(const std::string&, const std::string&) { return false; }
bool Storage::AppendLine(const std::string&, const std::string&) { return false; }
bool Storage::Delete(const std::string&) { return false; }
bool Storage::Rename(const std::string&, const std::string&) { return false; }
}  // namespace engine
