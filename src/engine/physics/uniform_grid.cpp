#include "engine/physics/uniform_grid.h"

namespace engine {

void UniformGrid::Insert(int slot, const CellRect& r) {
  if (r.empty()) return;
  if (lists_.empty()) lists_.resize(std::size_t{1} << (2 * kSideBits));
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) lists_[ListOf(x, z)].push_back(slot);
  if (extent_.empty()) {
    extent_ = r;
  } else {
    extent_ = {std::min(extent_.x0, r.x0), std::min(extent_.z0, r.z0), std::max(extent_.x1, r.x1),
               std::max(extent_.z1, r.z1)};
  }
}

void UniformGrid::Remove(int slot, const CellRect& r) {
  if (lists_.empty()) return;
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) {
      auto& list = lists_[ListOf(x, z)];
      // Order inside a cell carries no meaning (queries sort by registration order), so a swap is fine.
      auto pos = std::find(list.begin(), list.end(), slot);
      if (pos == list.end()) continue;
      *pos = list.back();
      list.pop_back();
    }
}

}  // namespace engine
