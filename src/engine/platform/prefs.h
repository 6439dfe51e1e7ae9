#pragma once
// The persistent integer key/value store ("prefs.json" in the data folder).
#include <map>
#include <string>

namespace engine {

class Storage;

class Prefs {
 public:
  explicit Prefs(Storage& storage);
  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  /// Stores at once (an atomic write of the whole store).
  void SetInt(const std::string& key, int value);
  void DeleteKey(const std::string& key);

 private:
  void Save();
  Storage& storage_;
  std::map<std::string, int> values_;
};

}  // namespace engine
