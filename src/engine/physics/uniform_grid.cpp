#include "engine/physics/uniform_grid.h"

namespace engine {

namespace {
// Far enough for any map, small enough that neighbour arithmetic never overflows an int.
constexpr double kCellLimit = 1 << 29;
}  // namespace

int UniformGrid::CellOf(float v) const {
  double c = std::floor(static_cast<double>(v) / cellSize_);
  if (!(c > -kCellLimit)) c = -kCellLimit;  // also catches NaN
  if (c > kCellLimit) c = kCellLimit;
  return static_cast<int>(c);
}

CellRect UniformGrid::CellsOf(float minX, float minZ, float maxX, float maxZ) const {
  return {CellOf(minX), CellOf(minZ), CellOf(maxX), CellOf(maxZ)};
}

void UniformGrid::Insert(int slot, const CellRect& r) {
  if (r.empty()) return;
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) cells_[Key(x, z)].push_back(slot);
  if (extent_.empty()) {
    extent_ = r;
  } else {
    extent_ = {std::min(extent_.x0, r.x0), std::min(extent_.z0, r.z0), std::max(extent_.x1, r.x1),
               std::max(extent_.z1, r.z1)};
  }
}

void UniformGrid::Remove(int slot, const CellRect& r) {
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) {
      auto it = cells_.find(Key(x, z));
      if (it == cells_.end()) continue;
      auto& list = it->second;
      // Order inside a cell carries no meaning (queries sort by registration order), so a swap is fine.
      auto pos = std::find(list.begin(), list.end(), slot);
      if (pos == list.end()) continue;
      *pos = list.back();
      list.pop_back();
    }
}

const std::vector<int>* UniformGrid::Find(int x, int z) const {
  auto it = cells_.find(Key(x, z));
  return it == cells_.end() ? nullptr : &it->second;
}

}  // namespace engine
