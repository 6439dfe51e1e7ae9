// The camera's projection between screen pixels and the world, and the pointer ray into the physics.
#include "engine/render/camera.h"

#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine::physics_test {
namespace {

// Checks the two directions of the projection against each other and against hand-worked angles.
// The pixel numbers rest on a 720 by 1280 screen, whose middle is (360, 640), until a test sets
// another size.
class CameraTest : public PhysicsScene {
 protected:
  Camera* AddCamera(const Pose& pose) { return Spawn(pose)->AddComponent<Camera>(); }
  // The clamp is needed because rounding can push the dot product of two unit vectors just past 1,
  // where acos returns NaN.
  static float AngleDegrees(Vec3 a, Vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
  }
};

TEST_F(CameraTest, ScreenPointsComeBackFromTheirRays) {
  const std::vector<Pose> poses = {{}, {{3, 10, -4}, {40, 30, 0}}, {{-20, 35, 12}, {75, -140, 10}}};
  const std::vector<Vec2> pixels = {{0, 0}, {720, 1280}, {100, 900}, {360, 640}, {719.5f, 3}, {-50, 1400}};
  for (const Pose& pose : poses) {
    Camera* cam = AddCamera(pose);
    Vec3 forward = cam->transform().forward();
    for (Vec2 p : pixels) {
      Ray ray = cam->ScreenPointToRay(p);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      // Depth is measured along the forward axis, so corner pixels also start exactly at the near
      // clip, although their origins lie farther from the camera itself.
      EXPECT_NEAR(glm::dot(ray.origin - cam->transform().position(), forward), cam->nearClip(), 1e-4f);
      Vec3 point = ray.origin + ray.direction * 17.3f;
      Vec3 screen = cam->WorldToScreenPoint(point);
      EXPECT_NEAR(screen.x, p.x, 2e-2f) << p.x << "," << p.y;
      EXPECT_NEAR(screen.y, p.y, 2e-2f) << p.x << "," << p.y;
      // Screen z is the depth along forward, not the distance along the ray; away from the centre
      // it is smaller than the distance from the camera.
      EXPECT_NEAR(screen.z, glm::dot(point - cam->transform().position(), forward), 1e-3f);
    }
    cam->object().SetActive(false);
  }
}

TEST_F(CameraTest, CentreRayRunsAlongTheForwardAxis) {
  Camera* cam = AddCamera({{3, 10, -4}, {40, 30, 0}});
  Ray ray = cam->ScreenPointToRay({360, 640});
  Vec3 forward = cam->transform().forward();
  EXPECT_LT(AngleDegrees(ray.direction, forward), 1e-2f);
  // Rays start on the near plane, and 0.3 pins its default distance.
  Vec3 expectedOrigin = cam->transform().position() + forward * 0.3f;
  EXPECT_NEAR(glm::distance(ray.origin, expectedOrigin), 0.0f, 1e-4f);
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndTheAspectWidensIt) {
  Camera* cam = AddCamera({});
  // The top edge lies half the field of view from the axis, so 30 degrees here pins a default of
  // 60.
  EXPECT_NEAR(AngleDegrees(cam->ScreenPointToRay({360, 1280}).direction, {0, 0, 1}), 30.0f, 1e-3f);
  EXPECT_NEAR(AngleDegrees(cam->ScreenPointToRay({360, 0}).direction, {0, 0, 1}), 30.0f, 1e-3f);
  // The aspect scales the tangent, not the angle: 0.577 * 0.5625 = 0.325, which is about 18
  // degrees, while scaling 30 directly would give 16.9.
  float horizontal = glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 720.0f / 1280.0f));
  EXPECT_NEAR(AngleDegrees(cam->ScreenPointToRay({720, 640}).direction, {0, 0, 1}), horizontal, 1e-3f);
  cam->SetFieldOfView(90.0f);
  EXPECT_NEAR(AngleDegrees(cam->ScreenPointToRay({360, 1280}).direction, {0, 0, 1}), 45.0f, 1e-3f);
  // On a square screen the right edge opens as wide as the top, so the existing camera must pick
  // up the new size.
  world().SetScreenSize(1000, 1000);
  EXPECT_NEAR(AngleDegrees(cam->ScreenPointToRay({1000, 500}).direction, {0, 0, 1}), 45.0f, 1e-3f);
}

TEST_F(CameraTest, RightIsPlusXAndUpIsPlusYOnScreen) {
  Camera* cam = AddCamera({{0, 0, -10}});
  Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 360.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 640.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-5f);
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 360.0f);
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 640.0f);
  // This point is 10 units behind the camera; a negative z is how callers can tell.
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0.0f);
  // A point in the camera's own plane still projects to finite numbers.
  Vec3 beside = cam->WorldToScreenPoint({1, 0, -10});
  EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
  EXPECT_EQ(beside.z, 0.0f);
}

TEST_F(CameraTest, MainCameraRayFindsTheGroundUnderThePointer) {
  // Looking straight down from 20 units over (5, 0, 5).
  Camera* cam = AddCamera({{5, 20, 5}, {90, 0, 0}});
  BoxCollider* ground = AddBox({{0, -0.5f, 0}}, Vec3(100, 1, 100), 3);
  BoxCollider* house = AddBox({{5, 1, 5}}, Vec3(2), 4);
  ASSERT_EQ(world().mainCamera(), cam);
  Ray ray = world().mainCamera()->ScreenPointToRay({360, 640});
  // The mask leaves out the house on layer 4, so the ray passes through it and meets the ground's
  // top at (5, 0, 5).
  auto hit = physics().Raycast(ray, 500.0f, Layers({3}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, ground);
  EXPECT_NEAR(hit->point.x, 5.0f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 5.0f, 1e-3f);
  EXPECT_EQ(physics().Raycast(ray, 500.0f)->collider, house);
  // The house's top projects back to the middle of the screen.
  Vec3 screen = cam->WorldToScreenPoint(hit->point);
  EXPECT_NEAR(screen.x, 360.0f, 1e-2f);
  EXPECT_NEAR(screen.y, 640.0f, 1e-2f);
  // With its main flag cleared the camera is not replaced by a fallback, so callers must expect
  // null.
  cam->SetMain(false);
  EXPECT_EQ(world().mainCamera(), nullptr);
}

}  // namespace
}  // namespace engine::physics_test
