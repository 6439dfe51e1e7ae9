#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/uniform_grid.h"
#include "engine/physics/world_shape.h"

namespace engine {

namespace {

constexpr float kDefaultCellSize = 2.0f;
// Colliders wider than this many cells (the ground, a river) are tested by every query instead.
constexpr long long kMaxCellsPerCollider = 256;
// Bounds grow by this much (world units) before they are cut into cells, so that a ray passing
// within rounding distance of a cell's edge still finds what lies just across it.
constexpr float kCellPadding = 1e-3f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Entry {
  Collider* collider = nullptr;  // null: a free slot
  int layer = 0;  // the collider's object's, kept here so that a query need not visit the object
  std::uint64_t order = 0;
  WorldShape shape;
  CellRect cells;
  bool inGrid = false;
  bool inLarge = false;
  bool finite = false;  // a shape at a non-finite place (a NaN position) is left out of every query
  bool dirty = false;
  std::uint64_t stamp = 0;  // the last query that looked at it, so a collider in many cells counts once
};

struct Candidate {
  float distance;
  std::uint64_t order;
  int slot;
  ShapeHit hit;
};

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(float cellSize) : grid(cellSize) {}

  std::vector<Entry> entries;
  std::vector<int> freeSlots;
  std::vector<int> dirty;
  std::vector<int> large;
  UniformGrid grid;
  std::uint64_t nextOrder = 0;
  std::uint64_t stamp = 0;
  std::size_t live = 0;
  std::uint64_t changes = 0;
  bool bruteForce = false;
  std::vector<std::pair<std::uint64_t, Collider*>> overlapFound;  // kept between queries for its storage

  void Place(int slot) {
    Entry& e = entries[slot];
    Aabb b = BoundsOf(e.shape);
    e.finite = Finite(b.min) && Finite(b.max);
    if (!e.finite) {
      Unplace(slot);
      return;
    }
    CellRect cells = grid.CellsOf(b.min.x - kCellPadding, b.min.z - kCellPadding, b.max.x + kCellPadding,
                                  b.max.z + kCellPadding);
    bool tooLarge = cells.count() > kMaxCellsPerCollider;
    if (!tooLarge && e.inGrid && cells == e.cells) return;
    Unplace(slot);
    if (tooLarge) {
      e.inLarge = true;
      large.push_back(slot);
    } else {
      e.inGrid = true;
      e.cells = cells;
      grid.Insert(slot, cells);
    }
  }

  void Unplace(int slot) {
    Entry& e = entries[slot];
    if (e.inGrid) grid.Remove(slot, e.cells);
    if (e.inLarge) std::erase(large, slot);
    e.inGrid = false;
    e.inLarge = false;
  }

  // A slot freed while dirty stays in the list (taking it out would cost a search per collider when a
  // whole scene goes); it is skipped here unless it was taken again and is dirty anew.
  void Flush() {
    for (int slot : dirty) {
      Entry& e = entries[slot];
      if (!e.dirty) continue;
      e.dirty = false;
      e.shape = e.collider->ComputeWorldShape();
      Place(slot);
    }
    dirty.clear();
  }

  // True the first time a query meets the slot.
  bool FirstVisit(int slot) {
    Entry& e = entries[slot];
    if (e.stamp == stamp) return false;
    e.stamp = stamp;
    return true;
  }

  template <class F>
  void ForEachLive(F&& f) {
    for (int slot = 0; slot < static_cast<int>(entries.size()); ++slot)
      if (entries[slot].collider && entries[slot].finite) f(slot);
  }

  std::optional<Candidate> CastRay(Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask);
  std::vector<Collider*> Overlap(Vec3 center, float radius, LayerMask mask);
};

std::optional<Candidate> PhysicsWorld::Impl::CastRay(Vec3 origin, Vec3 dir, float maxDistance,
                                                     LayerMask mask) {
  ++stamp;
  std::optional<Candidate> best;
  auto test = [&](int slot) {
    if (!FirstVisit(slot)) return;
    Entry& e = entries[slot];
    if (!mask.Contains(e.layer)) return;
    auto hit = IntersectRay(e.shape, origin, dir, maxDistance);
    if (!hit) return;
    if (!best || hit->distance < best->distance || (hit->distance == best->distance && e.order < best->order))
      best = Candidate{hit->distance, e.order, slot, *hit};
  };
  if (bruteForce) {
    ForEachLive(test);
    return best;
  }
  for (std::size_t i = 0; i < large.size(); ++i) test(large[i]);
  const CellRect& ext = grid.extent();
  if (ext.empty()) return best;

  // Only the stretch of the ray over cells that hold anything needs walking.
  const double cs = grid.cellSize();
  double t0 = 0.0, t1 = maxDistance;
  const double o[2] = {origin.x, origin.z};
  const double d[2] = {dir.x, dir.z};
  const double lo[2] = {ext.x0 * cs, ext.z0 * cs};
  const double hi[2] = {(ext.x1 + 1.0) * cs, (ext.z1 + 1.0) * cs};
  for (int a = 0; a < 2; ++a) {
    if (d[a] == 0.0) {
      if (o[a] < lo[a] || o[a] > hi[a]) return best;
      continue;
    }
    // A stretch that starts and ends well inside the cells (the usual case) keeps [0, maxDistance];
    // the margin is far above the rounding of the divisions that would say so.
    const double end = o[a] + d[a] * t1;
    const double margin = 1e-6 * (hi[a] - lo[a] + std::abs(o[a]) + std::abs(end)) + 1e-6;
    if (t0 == 0.0 && o[a] >= lo[a] && o[a] <= hi[a] && end > lo[a] + margin && end < hi[a] - margin) continue;
    double ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (t0 > t1) return best;

  long long cells = 1;
  if (d[0] != 0.0 || d[1] != 0.0) {
    Vec3 a = origin + dir * static_cast<float>(t0);
    Vec3 b = origin + dir * static_cast<float>(t1);
    cells += std::llabs(static_cast<long long>(grid.CellOf(b.x)) - grid.CellOf(a.x)) +
             std::llabs(static_cast<long long>(grid.CellOf(b.z)) - grid.CellOf(a.z));
  }
  // A walk longer than the list of colliders costs more than testing them all.
  if (cells > static_cast<long long>(live)) {
    ForEachLive(test);
    return best;
  }
  // Anything met in a later cell is at least as far as where this cell ends, so the walk stops once
  // the best hit lies clearly before that point (ties at the border still look one cell further).
  constexpr float kMargin = 1e-3f;
  grid.Traverse(origin, dir, static_cast<float>(t0), static_cast<float>(t1), cells + 4,
                [&](int x, int z, float tExit) {
                  if (const std::vector<int>* list = grid.Find(x, z))
                    for (std::size_t i = 0; i < list->size(); ++i) test((*list)[i]);
                  return !(best && best->distance < tExit - kMargin);
                });
  return best;
}

std::vector<Collider*> PhysicsWorld::Impl::Overlap(Vec3 center, float radius, LayerMask mask) {
  ++stamp;
  std::vector<std::pair<std::uint64_t, Collider*>>& found = overlapFound;
  found.clear();
  auto test = [&](int slot) {
    if (!FirstVisit(slot)) return;
    Entry& e = entries[slot];
    if (!mask.Contains(e.layer)) return;
    if (OverlapsSphere(e.shape, center, radius)) found.emplace_back(e.order, e.collider);
  };
  CellRect cells = grid.CellsOf(center.x - radius, center.z - radius, center.x + radius, center.z + radius);
  if (bruteForce || cells.count() > static_cast<long long>(live)) {
    ForEachLive(test);
  } else {
    for (std::size_t i = 0; i < large.size(); ++i) test(large[i]);
    for (int x = cells.x0; x <= cells.x1; ++x)
      for (int z = cells.z0; z <= cells.z1; ++z)
        if (const std::vector<int>* list = grid.Find(x, z))
          for (std::size_t i = 0; i < list->size(); ++i) test((*list)[i]);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(kDefaultCellSize)) {}

// Colliders may outlive the physics world only while the world is being torn down; they must then not
// reach back into it.
PhysicsWorld::~PhysicsWorld() {
  for (Entry& e : impl_->entries)
    if (e.collider) {
      e.collider->physics_ = nullptr;
      e.collider->slot_ = -1;
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
  if (!Finite(ray.origin) || !Finite(ray.direction) || !(maxDistance >= 0.0f)) return std::nullopt;
  float length = glm::length(ray.direction);
  if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
  Vec3 dir = ray.direction / length;
  impl_->Flush();
  auto best = impl_->CastRay(ray.origin, dir, maxDistance, mask);
  if (!best) return std::nullopt;
  return RaycastHit{impl_->entries[best->slot].collider, ray.origin + dir * best->distance, best->hit.normal,
                    best->distance};
}

std::optional<RaycastHit> PhysicsWorld::Linecast(Vec3 from, Vec3 to, LayerMask mask) {
  if (!Finite(from) || !Finite(to)) return std::nullopt;
  Vec3 delta = to - from;
  float length = glm::length(delta);
  if (length > 0.0f) return Raycast(Ray{from, delta / length}, length, mask);
  std::vector<Collider*> at = OverlapSphere(from, 0.0f, mask);
  if (at.empty()) return std::nullopt;
  return RaycastHit{at.front(), from, Vec3(0.0f), 0.0f};
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask) {
  if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return {};
  impl_->Flush();
  return impl_->Overlap(center, radius, mask);
}

void PhysicsWorld::SetBruteForce(bool on) { impl_->bruteForce = on; }
bool PhysicsWorld::bruteForce() const { return impl_->bruteForce; }

void PhysicsWorld::SetCellSize(float units) {
  if (!(units > 0.0f) || !std::isfinite(units)) return;
  Impl& m = *impl_;
  m.grid = UniformGrid(units);
  m.large.clear();
  for (int slot = 0; slot < static_cast<int>(m.entries.size()); ++slot) {
    Entry& e = m.entries[slot];
    e.inGrid = false;
    e.inLarge = false;
    // Dirty entries are placed by the next flush, with their new shape.
    if (e.collider && !e.dirty) m.Place(slot);
  }
}

float PhysicsWorld::cellSize() const { return impl_->grid.cellSize(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->live; }
std::uint64_t PhysicsWorld::changeCount() const { return impl_->changes; }

void PhysicsWorld::Register(Collider& c) {
  if (c.physics_) return;
  Impl& m = *impl_;
  ++m.changes;
  int slot;
  if (!m.freeSlots.empty()) {
    slot = m.freeSlots.back();
    m.freeSlots.pop_back();
  } else {
    slot = static_cast<int>(m.entries.size());
    m.entries.emplace_back();
  }
  if (c.order_ == 0) c.order_ = ++m.nextOrder;
  Entry& e = m.entries[slot];
  e = Entry{};
  e.collider = &c;
  e.layer = c.layer();
  e.order = c.order_;
  e.dirty = true;
  // Freed slots left in the list are dropped once they outnumber the table, so that colliders switched
  // on and off with no query between them cannot grow it without end.
  if (m.dirty.size() > 2 * m.entries.size() + 64)
    std::erase_if(m.dirty, [&m](int s) { return !m.entries[s].dirty; });
  m.dirty.push_back(slot);
  c.physics_ = this;
  c.slot_ = slot;
  ++m.live;
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.physics_ != this) return;
  Impl& m = *impl_;
  ++m.changes;
  int slot = c.slot_;
  m.Unplace(slot);
  m.entries[slot] = Entry{};
  m.freeSlots.push_back(slot);
  c.physics_ = nullptr;
  c.slot_ = -1;
  --m.live;
}

void PhysicsWorld::LayerChanged(Collider& c) {
  if (c.physics_ != this) return;
  ++impl_->changes;
  impl_->entries[c.slot_].layer = c.layer();
}

void PhysicsWorld::MarkMoved(Collider& c) {
  if (c.physics_ != this) return;
  ++impl_->changes;
  Entry& e = impl_->entries[c.slot_];
  if (e.dirty) return;
  e.dirty = true;
  impl_->dirty.push_back(c.slot_);
}

}  // namespace engine
