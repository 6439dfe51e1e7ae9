#include "game/network/touch_targets.h"

#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/world.h"
#include "game/economy/building.h"

namespace game {

namespace {

// Where the ray through a screen point meets the ground plane; none when it looks above the horizon.
std::optional<engine::Vec3> OnGround(const engine::Camera& camera, engine::Vec2 screenPoint) {
  const engine::Ray ray = camera.ScreenPointToRay(screenPoint);
  if (ray.direction.y > -1e-4f) return std::nullopt;
  return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
}

// The colliders on `mask` that could be drawn within the touch radius of a screen point: a sphere about
// the ground under the point, wide enough for the radius at that distance and for objects standing up
// to a few units tall (drawn higher on the screen than their foot).
std::vector<engine::Collider*> CollidersNear(engine::World& world, const engine::Camera& camera,
                                             engine::Vec2 screenPoint, engine::LayerMask mask) {
  const std::optional<engine::Vec3> ground = OnGround(camera, screenPoint);
  if (!ground) return {};
  const float distance = glm::length(*ground - camera.transform().position());
  const float worldPerPixel = 2.0f * distance * std::tan(glm::radians(camera.fieldOfView()) * 0.5f) /
                              static_cast<float>(world.screenHeight());
  const float radius = 2.0f * kTouchRadiusDp * world.pixelRatio() * worldPerPixel + 3.0f;
  return world.physics().OverlapSphere(*ground, radius, mask);
}

// Squared screen distance in pixels from `screenPoint` to where `point` is drawn; infinite behind the
// camera.
float DrawnDistanceSquared(const engine::Camera& camera, engine::Vec2 screenPoint, engine::Vec3 point) {
  const engine::Vec3 seen = camera.WorldToScreenPoint(point);
  if (seen.z <= 0.0f) return std::numeric_limits<float>::infinity();
  const engine::Vec2 d = engine::Vec2(seen.x, seen.y) - screenPoint;
  return glm::dot(d, d);
}

}  // namespace

engine::Component* NearestTouchTarget(engine::World& world, engine::Vec2 screenPoint, engine::LayerMask mask,
                                      const std::function<engine::Component*(engine::Object&)>& takes) {
  const engine::Camera* camera = world.mainCamera();
  if (!camera) return nullptr;
  const float radius = kTouchRadiusDp * world.pixelRatio();
  float best = radius * radius;
  engine::Component* found = nullptr;
  for (engine::Collider* c : CollidersNear(world, *camera, screenPoint, mask)) {
    engine::Component* target = takes(c->object());
    if (!target) continue;
    const float d = DrawnDistanceSquared(*camera, screenPoint, c->ComputeWorldShape().center);
    if (d <= best) {
      best = d;
      found = target;
    }
  }
  return found;
}

Building* BuildingUnderFinger(engine::World& world, engine::Vec2 screenPoint, PoleType type) {
  const engine::Camera* camera = world.mainCamera();
  if (!camera) return nullptr;
  const float radius = kTouchRadiusDp * world.pixelRatio();
  float best = radius * radius;
  Building* found = nullptr;
  for (engine::Collider* c : CollidersNear(world, *camera, screenPoint, engine::LayerMask::All())) {
    Building* building = c->object().GetComponentInParent<Building>();
    if (!building || building->IsBeingPowered() || building->PoleType() != type) continue;
    const float d = DrawnDistanceSquared(*camera, screenPoint, c->ComputeWorldShape().center);
    if (d <= best) {
      best = d;
      found = building;
    }
  }
  return found;
}

}  // namespace game
