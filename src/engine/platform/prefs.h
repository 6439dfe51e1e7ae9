#pragma once
// The persistent integer key/value store ("prefs.json" in the data folder).
#include <map>
#include <string>

namespace engine {

class DeferredWrites;
class Storage;

/// Integers by key, kept as one JSON object and written through on every change: at once, or, given
/// the world's deferred writes, once at the end of the step in which it changed.
class Prefs {
 public:
  /// The file of the store, and where a damaged one is put aside.
  static constexpr const char* kFileName = "prefs.json";
  static constexpr const char* kDamagedFileName = "prefs.json.damaged";

  /// Loads the store; `storage` is not owned and must outlive it. A damaged or unreadable file is put
  /// aside as "prefs.json.damaged" and the store starts empty; entries that are not 32-bit integers
  /// are dropped.
  /// `writes`, when given, is where changes made during a step wait for its end; not owned.
  explicit Prefs(Storage& storage, DeferredWrites* writes = nullptr);
  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  /// Stores the value (an atomic write of the whole store, at once or at the end of the step).
  void SetInt(const std::string& key, int value);
  void DeleteKey(const std::string& key);

 private:
  void Load();
  void RequestSave();
  void Save();
  /// True when no damaged file is left under the store's name.
  bool PutDamagedFileAside();
  Storage& storage_;
  DeferredWrites* writes_;
  std::map<std::string, int> values_;
  // False while a damaged file could not be put aside: it is never written over, and putting it
  // aside is tried again on the next change.
  bool writable_ = true;
};

}  // namespace engine
