// The poles' placement test (one sphere overlap and two line casts) against static colliders, answered
// through the grid and by a scan of every collider; and a frame's worth of placement tests for 100
// poles among 300 trees.
#include <benchmark/benchmark.h>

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

  void AddBox(Vec3 position, float yawDegrees, Vec3 size, int layer) {
    engine::Object* o = scene_->CreateRoot("box");
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    o->transform().SetRotation(engine::QuatFromEulerDegrees({0, yawDegrees, 0}));
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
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
    for (int i = 0; i < 2; ++i) {
      Vec3 up(0, 1.8f - 0.3f * i, 0);
      q.wireFrom[i] = q.position + up;
      q.wireTo[i] = source + up;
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

// One frame of the game's pole feedback: every one of 100 placed poles runs its placement test
// (radius 0.3) among 300 trees, the other poles and the ground. state.range(0): 1 to scan.
void BM_FramePlacementTests100Poles300Trees(benchmark::State& state) {
  Map map(11);
  map.AddBox({0, -0.5f, 0}, 0, {100, 1, 100}, kGround);
  for (int i = 0; i < 300; ++i) map.AddTree(map.OnMap(0));
  std::vector<PlacementQuery> poles;
  for (int i = 0; i < 100; ++i) {
    poles.push_back(map.RandomPlacement());
    map.AddBox(poles.back().position + Vec3(0, 1, 0), 0, {0.3f, 2.0f, 0.3f}, kObstacle);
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
