#pragma once
// The sizes scene data may have. The content's largest scene is about 160 KB, 5,000 values and 18
// levels deep; the limits leave it ample room while bounding what a damaged or hostile file can cost:
// a file at every limit is read in a few tens of megabytes, and no reader of scene data meets a value
// nested deeper than kMaxDepth (so nothing that walks a value can exhaust the stack).
#include <cstddef>

namespace engine {

struct DataLimits {
  /// Bytes of one scene, template or scene-list file.
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
  /// Nesting of arrays and objects.
  static constexpr std::size_t kMaxDepth = 64;
  /// Values (numbers, strings, arrays, objects, ...) of one file.
  static constexpr std::size_t kMaxValues = std::size_t{1} << 18;
};

}  // namespace engine
