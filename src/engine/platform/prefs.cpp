#include "engine/platform/prefs.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/deferred_writes.h"
#include "engine/platform/storage.h"

namespace engine {

Prefs::Prefs(Storage& storage, DeferredWrites* writes) : storage_(storage), writes_(writes) { Load(); }

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int Prefs::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  RequestSave();
}

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) RequestSave();
}

void Prefs::RequestSave() {
  if (writes_)
    writes_->Request(this, [this] { Save(); });
  else
    Save();
}

void Prefs::Load() {
  if (!storage_.Exists(kFileName)) return;
  std::optional<std::string> bytes = storage_.Read(kFileName);
  nlohmann::json root;
  // The parser stops at a NUL byte, so a file with zeros in it (as a crash can leave) would pass for
  // its prefix; no file this store writes holds one.
  if (bytes && bytes->find('\0') == std::string::npos)
    root = nlohmann::json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (!bytes || !root.is_object()) {
    // The player's data is never thrown away: the file goes aside and the store starts empty.
    writable_ = PutDamagedFileAside();
    return;
  }
  for (auto& [key, value] : root.items()) {
    // The parser reads non-negative numbers as unsigned and the others as signed.
    if (value.is_number_unsigned()) {
      auto v = value.get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        values_[key] = static_cast<int>(v);
    } else if (value.is_number_integer()) {
      auto v = value.get<std::int64_t>();
      if (v >= std::numeric_limits<int>::min()) values_[key] = static_cast<int>(v);
    }
  }
}

bool Prefs::PutDamagedFileAside() {
  return !storage_.Exists(kFileName) || storage_.Rename(kFileName, kDamagedFileName);
}

void Prefs::Save() {
  if (!writable_) writable_ = PutDamagedFileAside();
  if (!writable_) return;
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values_) root[key] = value;
  // A key that is not valid UTF-8 is written with replacement characters rather than failing the save.
  storage_.Write(kFileName, root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
