#pragma once
// Brings a point of the world where a finger can press it, as a player would: swipes on open ground.
// The camera pans by the finger's movement over the ground and its mount glides there, so each stroke
// is one short fast drag of the ground by the way the point lies from the middle of the screen,
// followed by a wait for the glide; the camera's projection then tells whether the point is where a
// press can reach it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

namespace solver {

class GameSession;

/// The point in screen pixels (`screen.z` > 0: in front of the camera) lies where a press can use it:
/// clear of the top bar, the mode buttons and the screen's edges.
bool InPressArea(const engine::World& world, engine::Vec3 screen);

/// What a press on the world point `point` would take: the collider the main camera's ray through the
/// point's projection meets first on the layers the input surface presses on; null when none.
engine::Collider* PressedAt(engine::World& world, engine::Vec3 point);

/// Pans the main camera with swipes played through `session` until the world point `point` lies in the
/// press area, or, given `spot` (screen pixels), near that spot. The error when it cannot, or none.
std::optional<std::string> BringOnScreen(GameSession& session, engine::Vec3 point,
                                         std::optional<engine::Vec2> spot = std::nullopt);

/// Where to press to take an object: the first of `points` (tried in turn) that lies in the press area
/// with a press there taking a collider `takes` accepts. When something stands in front of them, the
/// camera is panned to show them low on the screen (seen more steeply) or to either side.
struct PressPoint {
  std::optional<engine::Vec3> point;
  std::string error;  ///< why there is none
};
PressPoint FindPress(GameSession& session, const std::vector<engine::Vec3>& points,
                     const std::function<bool(engine::Collider*)>& takes);

}  // namespace solver
