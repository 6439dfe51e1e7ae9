#pragma once
// How big things are for a finger: a press that misses a station or a pole by a little still takes it,
// and a pole pulled over a house it can power goes to that house. Measured on the screen, in dp, so a
// target is as large under the finger at every zoom and on every screen.
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "game/common/game_types.h"

namespace engine {
class Component;
class Object;
class World;
}  // namespace engine

namespace game {

class Building;

/// A press this close to the drawn centre of a station, pole or house counts as on it, in dp.
inline constexpr float kTouchRadiusDp = 44.0f;

/// The object a press at `screenPoint` (pixels) means when its ray meets nothing that takes it: among
/// the colliders on `mask` whose object (or an ancestor) holds a component that `takes` accepts, the
/// one whose collider centre is drawn nearest the point, within kTouchRadiusDp; null when none is.
engine::Component* NearestTouchTarget(engine::World& world, engine::Vec2 screenPoint, engine::LayerMask mask,
                                      const std::function<engine::Component*(engine::Object&)>& takes);

/// The unpowered building of `type` drawn nearest `screenPoint` within kTouchRadiusDp, if any. A
/// finger over a house's roof points past it at the ground behind it; this is the house it means.
Building* BuildingUnderFinger(engine::World& world, engine::Vec2 screenPoint, PoleType type);

}  // namespace game
