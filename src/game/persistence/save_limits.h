#pragma once
// The sizes a save file may have. A file beyond them is not ours (or is damaged) and is put aside; the
// writer never produces one, so every file it writes can be read back.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace game {

struct SaveLimits {
  /// Slots of the record (maps 1 to 5 use slots 0 to 4); also the most entries of the per-slot count lists.
  static constexpr int kSlotCount = 6;
  /// Placed poles per slot; a map's pools hold far fewer.
  static constexpr std::size_t kMaxPolesPerSlot = 2000;
  /// Station flags and tree flags per slot.
  static constexpr std::size_t kMaxFlagsPerSlot = 2000;
  /// Bytes of the whole file; a record at every limit above stays well below it.
  static constexpr std::size_t kMaxFileBytes = 8u << 20;
  /// Nesting of arrays and objects; the format itself needs five levels.
  static constexpr int kMaxDepth = 8;
  /// Entries of any one array or object of the file.
  static constexpr std::size_t kMaxEntries = 4096;
  /// Damaged copies kept aside per file name ("sd.json.damaged", then ".1", ".2", ...).
  static constexpr int kMaxDamagedCopies = 1000;
};

/// A saved completed-order count limited to the orders the map has (0..orderCount). The record alone
/// cannot know a map's order count, so the completed-orders handler applies this when it restores.
constexpr std::int32_t ClampCompletedOrdersCount(std::int32_t saved, std::int32_t orderCount) {
  return std::clamp<std::int32_t>(saved, 0, std::max<std::int32_t>(orderCount, 0));
}

}  // namespace game
