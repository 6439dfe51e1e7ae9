// The poles' placement test (one sphere overlap and two line casts) against static colliders, answered
// through the grid, by a scan of every collider and, side by side, by Bullet's collision world on the
// same boxes and queries; and a frame's worth of placement tests for 100 poles among 300 trees.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/world.h"

namespace {

using engine::Vec3;

constexpr int kGround = 0;
constexpr int kObstacle = 1;
const engine::LayerMask kObstacleMask{1u << kObstacle};

// Where a pole stands and the two points its wires run to (the attachment points of its source).
struct PlacementQuery {
  Vec3 position;
  Vec3 wireFrom[2];
  Vec3 wireTo[2];
};

struct PlacementResult {
  std::vector<engine::Collider*> overlap;
  engine::Collider* wire[2] = {nullptr, nullptr};
  bool operator==(const PlacementResult&) const = default;
};

class Map {
 public:
  explicit Map(unsigned seed) : rng_(seed) {
    engine::WorldConfig config;
    config.sceneList = {"bench"};
    world_ = std::make_unique<engine::World>(std::move(config));
    scene_ = world_->scenes().LoadSceneNow(0);
  }

  engine::PhysicsWorld& physics() { return world_->physics(); }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  Vec3 OnMap(float y) { return {Uniform(-50, 50), y, Uniform(-50, 50)}; }

  engine::Collider* AddBox(Vec3 position, float yawDegrees, Vec3 size, int layer) {
    engine::Object* o = scene_->CreateRoot("box");
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    o->transform().SetRotation(engine::QuatFromEulerDegrees({0, yawDegrees, 0}));
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
  void AddTree(Vec3 foot) {
    engine::Object* o = scene_->CreateRoot("tree");
    o->SetLayer(kObstacle);
    o->transform().SetPosition(foot + Vec3(0, 1.5f, 0));
    auto* c = o->AddComponent<engine::CapsuleCollider>();
    c->SetRadius(0.4f);
    c->SetHeight(3.0f);
  }

  // A pole at a random spot whose source stands 3 to 10 units away.
  PlacementQuery RandomPlacement() {
    PlacementQuery q;
    q.position = OnMap(0.0f);
    float angle = Uniform(0, 6.2831853f);
    float reach = Uniform(3, 10);
    Vec3 source = q.position + Vec3(std::cos(angle), 0, std::sin(angle)) * reach;
    // The wires hang from the two attachment points of the shipped pole templates, beside the top of
    // the pole's own 0.8 x 2 x 0.8 collider and above it.
    for (int i = 0; i < 2; ++i) {
      Vec3 attachment(i == 0 ? -0.4f : 0.4f, 2.1f, 0);
      q.wireFrom[i] = q.position + attachment;
      q.wireTo[i] = source + attachment;
    }
    return q;
  }

  PlacementResult Place(const PlacementQuery& q, float radius) {
    PlacementResult r;
    r.overlap = physics().OverlapSphere(q.position, radius, kObstacleMask);
    for (int i = 0; i < 2; ++i) {
      auto hit = physics().Linecast(q.wireFrom[i], q.wireTo[i], kObstacleMask);
      r.wire[i] = hit ? hit->collider : nullptr;
    }
    return r;
  }

  // The benchmark compares like with like only if both modes give the same answers.
  void CheckModesAgree(const std::vector<PlacementQuery>& queries, float radius) {
    for (const auto& q : queries) {
      physics().SetBruteForce(false);
      PlacementResult grid = Place(q, radius);
      physics().SetBruteForce(true);
      PlacementResult brute = Place(q, radius);
      if (!(grid == brute)) {
        std::fprintf(stderr, "grid and scan disagree on a placement test\n");
        std::abort();
      }
    }
    physics().SetBruteForce(false);
  }

 private:
  std::mt19937 rng_;
  std::unique_ptr<engine::World> world_;
  engine::Scene* scene_ = nullptr;
};

// 500 static boxes on a 100 x 100 map; state.range(0): sphere radius in tenths, range(1): 1 to scan
// every collider, range(2): cell size in tenths (0 for the default).
void BM_PlacementTest500Boxes(benchmark::State& state) {
  Map map(7);
  for (int i = 0; i < 500; ++i)
    map.AddBox(map.OnMap(map.Uniform(0.2f, 1.5f)), map.Uniform(0, 180),
               {map.Uniform(0.4f, 2.5f), map.Uniform(0.4f, 3.0f), map.Uniform(0.4f, 2.5f)}, kObstacle);
  std::vector<PlacementQuery> queries;
  for (int i = 0; i < 1024; ++i) queries.push_back(map.RandomPlacement());
  float radius = static_cast<float>(state.range(0)) / 10.0f;
  if (state.range(2) > 0) map.physics().SetCellSize(static_cast<float>(state.range(2)) / 10.0f);
  map.CheckModesAgree(queries, radius);
  map.physics().SetBruteForce(state.range(1) != 0);
  std::size_t i = 0;
  for (auto _ : state) {
    PlacementResult r = map.Place(queries[i++ & 1023], radius);
    benchmark::DoNotOptimize(r);
  }
  state.SetLabel(state.range(1) ? "scan" : "grid");
}
BENCHMARK(BM_PlacementTest500Boxes)
    ->ArgNames({"r10", "scan", "cell10"})
    ->Args({3, 0, 0})
    ->Args({3, 1, 0})
    ->Args({5, 0, 0})
    ->Args({5, 1, 0})
    ->Args({3, 0, 5})
    ->Args({3, 0, 10})
    ->Args({3, 0, 40})
    ->Args({3, 0, 80});

// The same boxes in Bullet's collision world (dynamic AABB tree broadphase), and the same placement
// test: a contact test of a sphere and two closest-hit ray tests. Answers are box numbers in the order
// the boxes were added (our physics answers in registration order, which is the same).
class BulletMap {
 public:
  BulletMap() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {}
  ~BulletMap() {
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }

  void AddBox(Vec3 position, float yawDegrees, Vec3 size) {
    auto shape = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
    // No collision margin: Bullet's box is then the exact box, as ours is.
    shape->setMargin(0);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    btTransform pose(btQuaternion(btVector3(0, 1, 0), glm::radians(yawDegrees)),
                     btVector3(position.x, position.y, position.z));
    object->setWorldTransform(pose);
    object->setUserIndex(static_cast<int>(objects_.size()));
    world_.addCollisionObject(object.get());
    halfExtents_.push_back(size * 0.5f);
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(object));
    world_.updateAabbs();
  }

  // Box numbers: every box the sphere touches, ascending; then the first box each wire hits, or -1.
  struct Answer {
    std::vector<int> overlap;
    int wire[2] = {-1, -1};
    bool operator==(const Answer&) const = default;
  };

  Answer Place(const PlacementQuery& q, float radius) {
    Answer a;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(q.position)));
    struct Contacts : btCollisionWorld::ContactResultCallback {
      std::vector<int>* out;
      btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                               const btCollisionObjectWrapper* other, int, int) override {
        // Near misses within the contact threshold are reported too; touching counts, as in ours.
        if (point.getDistance() <= 0) out->push_back(other->getCollisionObject()->getUserIndex());
        return 0;
      }
    } contacts;
    contacts.out = &a.overlap;
    world_.contactTest(&probe, contacts);
    std::sort(a.overlap.begin(), a.overlap.end());
    a.overlap.erase(std::unique(a.overlap.begin(), a.overlap.end()), a.overlap.end());
    for (int i = 0; i < 2; ++i) a.wire[i] = Cast(q.wireFrom[i], q.wireTo[i]);
    return a;
  }

 private:
  static btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }

  // Our line cast hits a box it starts inside (or on) at distance 0, the first added if several;
  // Bullet's ray test does not report a box it starts in. So the start point is first looked up in the
  // broadphase and tested against each candidate box exactly; only outside every box does the ray test
  // decide.
  int Cast(Vec3 from, Vec3 to) {
    struct Candidates : btBroadphaseAabbCallback {
      std::vector<int> found;
      bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
        return true;
      }
    } candidates;
    btVector3 start = Bt(from);
    broadphase_.aabbTest(start, start, candidates);
    int inside = -1;
    for (int index : candidates.found) {
      btVector3 local = objects_[static_cast<std::size_t>(index)]->getWorldTransform().invXform(start);
      Vec3 h = halfExtents_[static_cast<std::size_t>(index)];
      if (std::abs(local.x()) <= h.x && std::abs(local.y()) <= h.y && std::abs(local.z()) <= h.z &&
          (inside < 0 || index < inside))
        inside = index;
    }
    if (inside >= 0) return inside;
    btCollisionWorld::ClosestRayResultCallback hit(start, Bt(to));
    world_.rayTest(start, Bt(to), hit);
    return hit.hasHit() ? hit.m_collisionObject->getUserIndex() : -1;
  }

 public:
  /// The segment starts within `margin` of the box, or passes within `margin` of its surface (it meets
  /// the box grown by the margin but not the box shrunk by it; an exact slab test in the box's frame).
  bool Grazes(Vec3 from, Vec3 to, int box, float margin) const {
    auto index = static_cast<std::size_t>(box);
    const btTransform& pose = objects_[index]->getWorldTransform();
    btVector3 a = pose.invXform(Bt(from)), b = pose.invXform(Bt(to));
    auto meets = [&](Vec3 h) {
      float enter = 0.0f, leave = 1.0f;
      for (int axis = 0; axis < 3; ++axis) {
        float start = a[axis], delta = b[axis] - a[axis];
        if (std::abs(delta) < 1e-9f) {
          if (std::abs(start) > h[axis]) return false;
          continue;
        }
        float t0 = (-h[axis] - start) / delta, t1 = (h[axis] - start) / delta;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
      }
      return true;
    };
    Vec3 h = halfExtents_[index];
    bool startsNear =
        std::abs(a.x()) <= h.x + margin && std::abs(a.y()) <= h.y + margin && std::abs(a.z()) <= h.z + margin;
    return startsNear || (meets(h + Vec3(margin)) && !meets(glm::max(h - Vec3(margin), Vec3(0.0f))));
  }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<Vec3> halfExtents_;
};

// The 500 boxes of BM_PlacementTest500Boxes with r = 0.3, our grid and Bullet side by side; every
// query's answers are checked equal before timing. state.range(0): 1 to time Bullet.
void BM_PlacementTestOursAndBullet(benchmark::State& state) {
  Map map(7);
  BulletMap bullet;
  std::vector<engine::Collider*> boxes;
  for (int i = 0; i < 500; ++i) {
    Vec3 position = map.OnMap(map.Uniform(0.2f, 1.5f));
    float yaw = map.Uniform(0, 180);
    Vec3 size{map.Uniform(0.4f, 2.5f), map.Uniform(0.4f, 3.0f), map.Uniform(0.4f, 2.5f)};
    boxes.push_back(map.AddBox(position, yaw, size, kObstacle));
    bullet.AddBox(position, yaw, size);
  }
  std::vector<PlacementQuery> queries;
  for (int i = 0; i < 1024; ++i) queries.push_back(map.RandomPlacement());
  auto number = [&](engine::Collider* c) {
    return c ? static_cast<int>(std::find(boxes.begin(), boxes.end(), c) - boxes.begin()) : -1;
  };
  // Bullet's ray test against a box is a convex cast with a tolerance: a ray passing within a few
  // centimetres (up to 10 here) of a box's edge, or starting that close to a box, may be reported as a hit or
  // a miss either way. A query whose wires disagree only on such boxes is left out of the timed set (the
  // counter left_out says how many); any other disagreement stops the benchmark.
  constexpr float kBulletRayTolerance = 0.1f;
  std::vector<PlacementQuery> agreed;
  for (const auto& q : queries) {
    PlacementResult ours = map.Place(q, 0.3f);
    BulletMap::Answer mine;
    for (engine::Collider* c : ours.overlap) mine.overlap.push_back(number(c));
    for (int i = 0; i < 2; ++i) mine.wire[i] = number(ours.wire[i]);
    BulletMap::Answer theirs = bullet.Place(q, 0.3f);
    if (mine == theirs) {
      agreed.push_back(q);
      continue;
    }
    bool explained = mine.overlap == theirs.overlap;
    for (int i = 0; i < 2; ++i)
      for (int box : {mine.wire[i], theirs.wire[i]})
        if (mine.wire[i] != theirs.wire[i] && box >= 0)
          explained = explained && bullet.Grazes(q.wireFrom[i], q.wireTo[i], box, kBulletRayTolerance);
    if (!explained) {
      state.SkipWithError("Bullet and our physics disagree on a placement test");
      return;
    }
  }
  queries = agreed;
  while (queries.size() < 1024) queries.push_back(queries[queries.size() - agreed.size()]);
  state.counters["left_out"] = static_cast<double>(1024 - agreed.size());
  std::size_t i = 0;
  if (state.range(0) == 0) {
    for (auto _ : state) {
      PlacementResult r = map.Place(queries[i++ & 1023], 0.3f);
      benchmark::DoNotOptimize(r);
    }
  } else {
    for (auto _ : state) {
      BulletMap::Answer r = bullet.Place(queries[i++ & 1023], 0.3f);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetLabel(state.range(0) ? "bullet" : "ours");
}
BENCHMARK(BM_PlacementTestOursAndBullet)->ArgNames({"bullet"})->Arg(0)->Arg(1);

// One frame of the game's pole feedback: every one of 100 placed poles (the templates' 0.8 x 2 x 0.8
// collider) runs its placement test (radius 0.3) among 300 trees, the other poles and the ground.
// state.range(0): 1 to scan.
void BM_FramePlacementTests100Poles300Trees(benchmark::State& state) {
  Map map(11);
  map.AddBox({0, -0.5f, 0}, 0, {100, 1, 100}, kGround);
  for (int i = 0; i < 300; ++i) map.AddTree(map.OnMap(0));
  std::vector<PlacementQuery> poles;
  for (int i = 0; i < 100; ++i) {
    poles.push_back(map.RandomPlacement());
    map.AddBox(poles.back().position + Vec3(0, 1, 0), 0, {0.8f, 2.0f, 0.8f}, kObstacle);
  }
  map.CheckModesAgree(poles, 0.3f);
  map.physics().SetBruteForce(state.range(0) != 0);
  for (auto _ : state) {
    for (const auto& q : poles) {
      PlacementResult r = map.Place(q, 0.3f);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetLabel(state.range(0) ? "scan" : "grid");
}
BENCHMARK(BM_FramePlacementTests100Poles300Trees)
    ->ArgNames({"scan"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
