#include "tools/solver/camera_pan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/world.h"
#include "game/camera/camera_controller.h"
#include "game/camera/default_camera_state.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/interaction_controller.h"
#include "game/network/touch_targets.h"
#include "tools/solver/game_session.h"

namespace solver {
namespace {

// World units one stroke pans at most: the ground the finger drags stays on the screen.
constexpr float kStrokeLength = 8.0f;
// Strokes one pan may take: a short cap needs many.
constexpr int kMostStrokes = 60;
// The first move of a short stroke, in dp: past the drag threshold, so the stroke's last move is a
// drag event of its own, whatever its length.
constexpr float kLeadIn = 2.0f * engine::InputSystem::kDragThresholdDp;
// How close to the middle of the press area a glide may stop waiting, as a share of its half size: the
// glide left when a press comes is cut to a unit, which must not carry the point out again.
constexpr float kSettledShare = 0.7f;

std::string Describe(engine::Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "world %.4f %.4f %.4f", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

// The press area shrunk about its middle by `share`.
bool InArea(const engine::World& world, engine::Vec3 screen, float share) {
  const float w = static_cast<float>(world.screenWidth()), h = static_cast<float>(world.screenHeight());
  const float cx = 0.5f * w, cy = 0.535f * h;
  const float hx = 0.4f * w * share, hy = 0.315f * h * share;
  return screen.z > 0.0f && std::abs(screen.x - cx) < hx && std::abs(screen.y - cy) < hy;
}

// The middle of the press area, in screen pixels.
engine::Vec2 Middle(const engine::World& world) {
  return {0.5f * static_cast<float>(world.screenWidth()), 0.535f * static_cast<float>(world.screenHeight())};
}

// Where the ray through the screen point `spot` meets the level plane at height `y`.
std::optional<engine::Vec3> SeenOnPlane(const engine::Camera& camera, engine::Vec2 spot, float y) {
  const engine::Ray ray = camera.ScreenPointToRay(spot);
  if (ray.direction.y > -1e-4f) return std::nullopt;
  return ray.origin + ray.direction * ((y - ray.origin.y) / ray.direction.y);
}

std::string Pixels(engine::Vec2 p) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f %.2f", static_cast<double>(p.x), static_cast<double>(p.y));
  return buf;
}

// A press at the screen point would take a station, a pole or a tree within a finger's reach.
bool NearAnything(engine::World& world, engine::Vec2 at) {
  auto interactive = [](engine::Object& object) -> engine::Component* {
    for (engine::Object* o = &object; o; o = o->parent())
      for (const auto& c : o->components())
        if (dynamic_cast<game::IInteractiveGO*>(c.get())) return c.get();
    return nullptr;
  };
  return game::NearestTouchTarget(world, at, engine::LayerMask::All(), interactive) != nullptr;
}

}  // namespace

bool InPressArea(const engine::World& world, engine::Vec3 screen) { return InArea(world, screen, 1.0f); }

engine::Collider* PressedAt(engine::World& world, engine::Vec3 point) {
  engine::Camera* camera = world.mainCamera();
  auto* input = world.FindObjectOfType<game::InteractionController>();
  if (!camera || !input) return nullptr;
  const engine::Vec3 screen = camera->WorldToScreenPoint(point);
  if (screen.z <= 0.0f) return nullptr;
  auto hit = world.physics().Raycast(camera->ScreenPointToRay(engine::Vec2(screen.x, screen.y)), 500.0f,
                                     input->InteractiveMask());
  return hit ? hit->collider : nullptr;
}

std::optional<std::string> BringOnScreen(GameSession& session, engine::Vec3 point,
                                         std::optional<engine::Vec2> spot) {
  engine::World& world = session.world();
  engine::Camera* camera = world.mainCamera();
  auto* controller = world.FindObjectOfType<game::CameraController>();
  engine::Transform* mount = controller ? controller->CameraMount() : nullptr;
  if (!camera || !mount) return "no camera to pan";
  engine::LayerMask touchable;
  for (const char* name : {"Interactive", "Obstacle", "UI"}) {
    const int layer = world.layers().ByName(name);
    if (layer >= 0) touchable.bits |= 1u << layer;
  }
  auto* pool = world.FindObjectOfType<game::ElectricPolePool>();
  const std::int32_t idBefore = pool ? pool->CurrentID() : 0;
  const float ratio = world.pixelRatio();
  const engine::Vec2 middle = Middle(world);
  const engine::Vec2 aim = spot ? *spot : middle;
  // Near enough to the spot asked for: a tenth of the screen's height.
  const float near = 0.1f * static_cast<float>(world.screenHeight());
  auto arrived = [&] {
    const engine::Vec3 s = camera->WorldToScreenPoint(point);
    if (!InPressArea(world, s)) return false;
    return !spot || glm::length(engine::Vec2(s.x, s.y) - *spot) < near;
  };
  using Bounds = game::DefaultCameraState;
  for (int stroke = 0; stroke < kMostStrokes; ++stroke) {
    if (arrived()) return std::nullopt;
    const std::optional<engine::Vec3> seen = SeenOnPlane(*camera, aim, point.y);
    if (!seen) return "the camera does not look at the ground";
    // The mount goes where the point comes to the spot, as far as its bounds let it.
    const engine::Vec3 from = mount->position();
    const engine::Vec3 goal(std::clamp(from.x + point.x - seen->x, -Bounds::kXMaxValue, Bounds::kXMaxValue),
                            from.y,
                            std::clamp(from.z + point.z - seen->z, Bounds::kZMinValue, Bounds::kZMaxValue));
    engine::Vec2 pan(goal.x - from.x, goal.z - from.z);
    if (glm::length(pan) < 0.05f) break;
    pan = engine::ClampLength(pan, kStrokeLength);
    const engine::Vec2 arrival(from.x + pan.x, from.z + pan.y);
    // The finger drags the ground: from a point, to where the ground `pan` the other way is drawn.
    // Start where the finger meets nothing it could pick up or cut, about the middle.
    std::optional<engine::Vec2> start, end;
    for (int k = 0; k < 25 && !start; ++k) {
      const engine::Vec2 at = middle + engine::Vec2(static_cast<float>(k % 5 - 2) * 70.0f * ratio,
                                                    static_cast<float>(k / 5 - 2) * 90.0f * ratio);
      if (world.physics().Raycast(camera->ScreenPointToRay(at), 500.0f, touchable) || NearAnything(world, at))
        continue;
      const std::optional<engine::Vec3> ground = SeenOnPlane(*camera, at, 0.0f);
      if (!ground) continue;
      const engine::Vec3 to = camera->WorldToScreenPoint(*ground - engine::Vec3(pan.x, 0.0f, pan.y));
      if (to.z <= 0.0f) continue;
      start = at;
      end = engine::Vec2(to.x, to.y);
    }
    if (!start) return "no open ground to swipe on near " + Describe(point);
    // All moves in one frame, so that the camera stands still while the finger's way is counted: out
    // past the drag threshold first (a short stroke would not begin a drag), then to the end in steps
    // under the controller's cap on one movement.
    const engine::Vec2 way = *end - *start;
    const engine::Vec2 lead =
        (glm::length(way) > 1e-3f ? glm::normalize(way) : engine::Vec2(1.0f, 0.0f)) * (kLeadIn * ratio);
    std::string moves = "move " + Pixels(*start + lead);
    const engine::Vec2 rest = *end - (*start + lead);
    const float step = 0.8f * controller->MaxDragDelta();
    const int count = std::max(1, static_cast<int>(std::ceil(glm::length(rest) / step)));
    for (int i = 1; i <= count; ++i)
      moves += "\nmove " + Pixels(*start + lead + rest * (static_cast<float>(i) / static_cast<float>(count)));
    if (auto e = session.Play("press " + Pixels(*start) + "\nframes 1\n" + moves + "\nframes 1\nrelease\nframes 1"))
      return e;
    if (pool && pool->CurrentID() != idBefore) return "a camera pan picked up a pole";
    // The glide: until the point is well inside the press area or the mount has all but arrived.
    for (int wait = 0; wait < 40; ++wait) {
      if (!spot && InArea(world, camera->WorldToScreenPoint(point), kSettledShare)) break;
      const engine::Vec3 now = mount->position();
      if (std::hypot(now.x - arrival.x, now.z - arrival.y) < 0.2f) break;
      if (auto e = session.Play("frames 10")) return e;
    }
  }
  if (arrived()) return std::nullopt;
  return "could not bring " + Describe(point) + " onto the screen";
}

PressPoint FindPress(GameSession& session, const std::vector<engine::Vec3>& points,
                     const std::function<bool(engine::Collider*)>& takes) {
  engine::World& world = session.world();
  engine::Camera* camera = world.mainCamera();
  if (!camera || points.empty()) return {std::nullopt, "no camera"};
  const float w = static_cast<float>(world.screenWidth()), h = static_cast<float>(world.screenHeight());
  // First from wherever the camera shows the point; then low on the screen, where the view is steepest
  // and least in the way, and to either side.
  const std::optional<engine::Vec2> spots[] = {std::nullopt,
                                               engine::Vec2(0.5f * w, 0.3f * h),
                                               engine::Vec2(0.25f * w, 0.3f * h),
                                               engine::Vec2(0.75f * w, 0.3f * h),
                                               engine::Vec2(0.2f * w, 0.55f * h),
                                               engine::Vec2(0.8f * w, 0.55f * h)};
  for (const auto& spot : spots) {
    if (auto e = BringOnScreen(session, points.front(), spot)) {
      if (!spot) return {std::nullopt, *e};
      continue;  // a bound of the camera keeps it from that side
    }
    for (const engine::Vec3& p : points)
      if (InPressArea(world, camera->WorldToScreenPoint(p)) && takes(PressedAt(world, p))) return {p, ""};
  }
  return {std::nullopt, "something stands in front of " + Describe(points.front()) + " from every side"};
}

}  // namespace solver
