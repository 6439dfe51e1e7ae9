/*
 * Gives each physics test its own World with one scene loaded, and short helpers to fill and query
 * it. A test class is an alias of PhysicsScene, so GoogleTest builds a fresh world for every test
 * and no collider outlives its test. Spawn creates and poses an object, the Add helpers attach a
 * collider to it and set its shape, and the tests then query through physics() or HitBy.
 */
#pragma once
// A world with one loaded, empty scene in which tests place colliders and cameras.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "engine/world.h"

namespace engine::physics_test {

/// Where an object stands: world position, Euler angles in degrees, scale.
struct Pose {
  // The defaults let a test give just the leading fields: {{5, 0, 0}} leaves rotation and scale
  // neutral.
  Vec3 position{0.0f};
  Vec3 euler{0.0f};
  Vec3 scale{1.0f};
};

class PhysicsScene : public ::testing::Test {
 public:
  PhysicsScene() {
    WorldConfig config;
    config.sceneList = {"physics"};
    // No data folder: these tests never touch storage.
    world_ = std::make_unique<World>(std::move(config));
    // Index 0 is the one entry put into sceneList above, so the list must be set before the world
    // is built.
    scene_ = world_->scenes().LoadSceneNow(0);
  }

  World& world() { return *world_; }
  PhysicsWorld& physics() { return world_->physics(); }
  Scene& scene() { return *scene_; }

  Object* Spawn(const Pose& pose = {}, int layer = 0, Object* parent = nullptr) {
    // The pose is applied as local values, so it equals the world pose for a root object only;
    // under a parent it is relative to that parent.
    Object* o = parent ? parent->CreateChild("child") : scene_->CreateRoot("object");
    o->SetLayer(layer);
    o->transform().SetLocalPosition(pose.position);
    o->transform().SetLocalRotation(QuatFromEulerDegrees(pose.euler));
    o->transform().SetLocalScale(pose.scale);
    return o;
  }
  BoxCollider* AddBox(const Pose& pose, Vec3 size, int layer = 0) {
    auto* box = Spawn(pose, layer)->AddComponent<BoxCollider>();
    // The collider is attached first and shaped afterwards, so the tests rely on setters taking
    // effect on an attached collider.
    box->SetSize(size);
    return box;
  }
  SphereCollider* AddSphere(const Pose& pose, float radius, int layer = 0) {
    auto* sphere = Spawn(pose, layer)->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
  }
  CapsuleCollider* AddCapsule(const Pose& pose, float radius, float height, CapsuleAxis axis, int layer = 0) {
    auto* capsule = Spawn(pose, layer)->AddComponent<CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetDirection(axis);
    return capsule;
  }

  /// The collider hit by a ray, or null.
  Collider* HitBy(Vec3 origin, Vec3 direction, float maxDistance = 1000.0f,
                  LayerMask mask = LayerMask::All()) {
    auto hit = physics().Raycast(Ray{origin, direction}, maxDistance, mask);
    return hit ? hit->collider : nullptr;
  }

 private:
  std::unique_ptr<World> world_;
  Scene* scene_ = nullptr;
};

// Layers({0, 3}) sets bits 1 | 8 = 9. The shift is defined for layers 0 to 31 only; a repeated
// layer changes nothing.
inline LayerMask Layers(std::initializer_list<int> layers) {
  LayerMask m;
  for (int l : layers) m.bits |= 1u << l;
  return m;
}

}  // namespace engine::physics_test
