#pragma once
// A perspective camera: looks along its object's +Z with +Y up; +X is to the right on screen.
#include "engine/core/math.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;

/// Projects between the world and the screen (pixels, origin at the bottom-left, Y up) of
/// world().screenWidth() x screenHeight(), from its object's world position and rotation (the
/// object's scale plays no part).
class Camera : public Component {
 public:
  /// Registers "Camera" and its scene fields.
  static void Register(ComponentRegistry& registry);

  /// Marked as the main camera (World::mainCamera picks the first enabled one).
  bool isMain() const { return isMain_; }
  void SetMain(bool main) { isMain_ = main; }
  /// Vertical field of view in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  /// Near and far clipping distances along the view axis, in world units.
  float nearClip() const { return nearClip_; }
  void SetNearClip(float units) { nearClip_ = units; }
  float farClip() const { return farClip_; }
  void SetFarClip(float units) { farClip_ = units; }

  /// World to view space for drawing: the usual GL eye space (looking down -Z, +X right, +Y up), so
  /// the camera's forward axis becomes -Z. Rigid: the object's scale plays no part.
  Mat4 ViewMatrix() const;
  /// View space to clip space for the current screen size, with this camera's field of view and clip
  /// distances (GL conventions: depth -1 at the near plane, +1 at the far one).
  Mat4 ProjectionMatrix() const;

  /// The ray from the near plane through a screen point (pixels); the direction is unit length.
  Ray ScreenPointToRay(Vec2 pixels) const;
  /// x, y: the screen point in pixels; z: the distance in world units in front of the camera along its
  /// view axis (negative behind it, where x and y come out mirrored, as the projection makes them).
  Vec3 WorldToScreenPoint(Vec3 point) const;

 private:
  // Half extents of the view at one unit in front of the camera.
  Vec2 ViewSlopes() const;

  float fieldOfView_ = 60.0f;
  float nearClip_ = 0.3f;
  float farClip_ = 1000.0f;
  bool isMain_ = true;
};

}  // namespace engine
