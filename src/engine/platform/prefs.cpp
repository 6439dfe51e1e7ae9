#include "engine/platform/prefs.h"

namespace engine {
Prefs::Prefs(Storage& storage) : storage_(storage) {}
bool Prefs::HasKey(const std::string& key) const { return values_.count(key) > 0; }
int Prefs::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}
void Prefs::SetInt(const std::string& key, int value) { values_[key] = value; }
void Prefs::DeleteKey(const std::string& key) { values_.erase(key); }
void Prefs::Save() {}
}  // namespace engine
