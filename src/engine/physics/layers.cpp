/*
 * Maps the 32 layer numbers to names and back, ignoring numbers out of range.
 */
#include "engine/physics/layers.h"

namespace engine {

LayerTable::LayerTable() { names_[0] = "Default"; }

void LayerTable::Set(int layer, std::string name) {
  if (layer >= 0 && layer < 32) names_[layer] = std::move(name);
}

int LayerTable::ByName(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match one.
  if (name.empty()) return -1;
  // With duplicate names the lowest layer wins.
  for (int i = 0; i < 32; ++i)
    if (names_[i] == name) return i;
  return -1;
}

const std::string& LayerTable::Name(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < 32 ? names_[layer] : none;
}

}  // namespace engine
