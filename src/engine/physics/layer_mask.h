#pragma once
// A set of physics layers, as queries take it.
#include <cstdint>

namespace engine {

/// Bit n set: layer n (0-31) is in the set. Scene data writes it as a list of layer names (or a bit
/// mask number); the registry's field codec reads it.
struct LayerMask {
  std::uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  static LayerMask All() { return {0xFFFFFFFFu}; }
  bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
