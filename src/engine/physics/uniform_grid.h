#pragma once
// A uniform grid over the X-Z plane: each cell lists the colliders whose world bounds reach into it.
// Cells are columns (Y plays no part): the maps are flat, so height would only add work. The cells are
// kept in a fixed table of 64 x 64 lists, cell (x, z) in list (x mod 64, z mod 64): a map up to 64 cells
// across (128 units at the default size) has a list per cell, found without hashing, and on a larger
// one cells 64 apart share a list, which then only lists too much.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// An inclusive rectangle of cell coordinates.
struct CellRect {
  int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
  bool empty() const { return x1 < x0 || z1 < z0; }
  /// Number of cells; 0 when empty.
  long long count() const { return empty() ? 0 : (long long)(x1 - x0 + 1) * (long long)(z1 - z0 + 1); }
  bool operator==(const CellRect&) const = default;
};

class UniformGrid {
 public:
  /// `cellSize`: edge of a cell in world units, positive.
  explicit UniformGrid(float cellSize)
      : cellSize_(cellSize), inverse_(1.0 / cellSize), exactInverse_(IsPowerOfTwo(cellSize)) {}

  float cellSize() const { return cellSize_; }
  /// The cell column holding world coordinate `v` (X or Z). Far-out coordinates share the outermost
  /// cells, which keeps the index correct (a cell may only list too much, never too little).
  int CellOf(float v) const {
    // Multiplying by the inverse gives the quotient itself only when the size is a power of two.
    double c = exactInverse_ ? static_cast<double>(v) * inverse_ : static_cast<double>(v) / cellSize_;
    if (!(c > -kCellLimit)) c = -kCellLimit;  // also catches NaN
    if (c > kCellLimit) c = kCellLimit;
    // floor(c), exact within the limits, without a call into the maths library
    auto whole = static_cast<long long>(c);
    if (static_cast<double>(whole) > c) --whole;
    return static_cast<int>(whole);
  }
  /// Every cell the X-Z rectangle touches.
  CellRect CellsOf(float minX, float minZ, float maxX, float maxZ) const {
    return {CellOf(minX), CellOf(minZ), CellOf(maxX), CellOf(maxZ)};
  }

  /// Adds or removes `slot` in every cell of `cells`.
  void Insert(int slot, const CellRect& cells);
  void Remove(int slot, const CellRect& cells);
  /// The slots listed in one cell (with those of the cells that share its list); null when none.
  const std::vector<int>* Find(int x, int z) const {
    if (lists_.empty()) return nullptr;
    return &lists_[ListOf(x, z)];
  }

  /// The cells any insertion has reached; it only grows (empty before the first insertion).
  const CellRect& extent() const { return extent_; }

  /// Visits, in order along the ray, every cell that the X-Z shadow of `origin + direction * t`
  /// crosses for t in [t0, t1]; `visit(x, z, tExit)` gets the parameter where the ray leaves the cell
  /// and returns false to stop. `t1` may be infinite only for a vertical ray. At most `maxCells` cells.
  template <class Visit>
  void Traverse(Vec3 origin, Vec3 direction, float t0, float t1, long long maxCells, Visit&& visit) const;

 private:
  // Far enough for any map, small enough that neighbour arithmetic never overflows an int.
  static constexpr double kCellLimit = 1 << 29;
  static constexpr int kSideBits = 6;
  static constexpr unsigned kSideMask = (1u << kSideBits) - 1;
  static std::size_t ListOf(int x, int z) {
    return (static_cast<unsigned>(x) & kSideMask) | ((static_cast<unsigned>(z) & kSideMask) << kSideBits);
  }

  static bool IsPowerOfTwo(float v) {
    int exponent = 0;
    return std::frexp(v, &exponent) == 0.5f;
  }

  float cellSize_;
  double inverse_;
  bool exactInverse_;
  std::vector<std::vector<int>> lists_;  // made on the first insertion
  CellRect extent_;
};

template <class Visit>
void UniformGrid::Traverse(Vec3 origin, Vec3 direction, float t0, float t1, long long maxCells,
                           Visit&& visit) const {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double ox = origin.x, oz = origin.z, dx = direction.x, dz = direction.z;
  const double cs = cellSize_;
  int cx = CellOf(static_cast<float>(ox + dx * t0));
  int cz = CellOf(static_cast<float>(oz + dz * t0));
  const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
  const int sz = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
  double tMaxX = sx ? ((cx + (sx > 0 ? 1 : 0)) * cs - ox) / dx : kInf;
  double tMaxZ = sz ? ((cz + (sz > 0 ? 1 : 0)) * cs - oz) / dz : kInf;
  const double tDeltaX = sx ? cs / std::abs(dx) : kInf;
  const double tDeltaZ = sz ? cs / std::abs(dz) : kInf;
  for (long long n = 0; n < maxCells; ++n) {
    double tExit = std::min({tMaxX, tMaxZ, static_cast<double>(t1)});
    if (!visit(cx, cz, static_cast<float>(tExit))) return;
    if (tExit >= t1) return;
    if (tMaxX < tMaxZ) {
      cx += sx;
      tMaxX += tDeltaX;
    } else {
      cz += sz;
      tMaxZ += tDeltaZ;
    }
  }
}

}  // namespace engine
