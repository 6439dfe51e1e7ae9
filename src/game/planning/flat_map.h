#pragma once
// A hash map from 64-bit keys to values, for the route search's per-spot tables: open addressing in
// one array, so a lookup is a few probes in memory that is already near, not a walk through nodes.
// Entries are never removed.
#include <cstdint>
#include <utility>
#include <vector>

namespace solver {

template <typename Value>
class FlatMap {
 public:
  explicit FlatMap(std::size_t expected = 1024) { Resize(Capacity(expected)); }

  /// The value stored under `key`, or null.
  Value* Find(std::uint64_t key) {
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
      Entry& e = entries_[i];
      if (!e.used) return nullptr;
      if (e.key == key) return &e.value;
    }
  }

  /// The value under `key`, made with `Value()` when there was none; true in `.second` when it was made.
  /// Pointers into the map last until the next entry is made.
  std::pair<Value*, bool> TryEmplace(std::uint64_t key) {
    if ((size_ + 1) * 4 > entries_.size() * 3) Grow();
    std::size_t i = Slot(key);
    for (; entries_[i].used; i = (i + 1) & mask_)
      if (entries_[i].key == key) return {&entries_[i].value, false};
    Entry& e = entries_[i];
    e.used = true;
    e.key = key;
    ++size_;
    return {&e.value, true};
  }

  std::size_t size() const { return size_; }

 private:
  // Key, value and mark side by side: one probe is one place in memory.
  struct Entry {
    std::uint64_t key = 0;
    Value value{};
    bool used = false;
  };

  static std::size_t Capacity(std::size_t expected) {
    std::size_t c = 16;
    while (c * 3 < expected * 4) c *= 2;
    return c;
  }
  // The key's bits mixed (the keys are packed grid indices, alike in their low bits).
  std::size_t Slot(std::uint64_t key) const {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<std::size_t>(key) & mask_;
  }
  void Resize(std::size_t capacity) {
    entries_.clear();
    entries_.resize(capacity);
    mask_ = capacity - 1;
    size_ = 0;
  }
  void Grow() {
    std::vector<Entry> old = std::move(entries_);
    Resize(old.size() * 2);
    for (Entry& e : old)
      if (e.used) *TryEmplace(e.key).first = std::move(e.value);
  }

  std::vector<Entry> entries_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace solver
