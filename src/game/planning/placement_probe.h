#pragma once
// Asks the game itself whether a pole may stand at a point: copies of the real pole templates, kept
// inactive in the map, are moved there with the game's own drag step and tested with the game's own
// placement test and building search. Trees in the way of a wire (or on the footprint) are reported
// as the cuts that would make the spot valid. Nothing the probes do outlives a query.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/registry/field_codec.h"
#include "game/common/game_types.h"
#include "game/common/pole_kinds.h"
#include "game/planning/network_node.h"

namespace engine {
class World;
class Object;
class Collider;
class Transform;
}  // namespace engine

namespace game {
class Building;
class ElectricPole;
class InteractiveTree;
}  // namespace game

namespace solver {

/// What the footprint of a pole of one colour meets at one point, before any wire is considered.
struct Footprint {
  bool blocked = true;                        ///< something other than a tree blocks it
  std::vector<game::InteractiveTree*> trees;  ///< uncut trees on the footprint, to be cut first
  game::Building* building = nullptr;         ///< the building the building search finds there
};

/// The verdict on one edge: a pole of `type` dragged out of a node to a ground point.
struct EdgeCheck {
  bool ok = false;
  game::Building* building = nullptr;        ///< the building the released pole would attach to
  std::vector<game::InteractiveTree*> cuts;  ///< trees to cut first (footprint and wires)
  engine::Vec3 position{0.0f};               ///< where the pole would stand
};

class PlacementProbe {
 public:
  /// Makes the probes in the active scene of `world` (not owned; must outlive the probe), or under
  /// `parent` when given, so that they go with it: a probe held by a component of a map is made under
  /// the component's object and never outlives the map.
  explicit PlacementProbe(engine::World& world, engine::Transform* parent = nullptr);
  ~PlacementProbe();
  PlacementProbe(const PlacementProbe&) = delete;
  PlacementProbe& operator=(const PlacementProbe&) = delete;

  /// The footprint of a pole of `type` standing at `ground`, with `alreadyCut` treated as cut.
  Footprint TestFootprint(game::PoleType type, engine::Vec3 ground);
  /// A pole of `type` dragged out of `parent` to `ground` and released there, with the trees of
  /// `alreadyCut` treated as cut. `allowCuts` false: any tree in the way makes the edge invalid.
  EdgeCheck TestEdge(const NetworkNode& parent, game::PoleType type, engine::Vec3 ground,
                     const std::vector<game::InteractiveTree*>& alreadyCut, bool allowCuts);

  /// Switches off, until the probe goes or RestoreObstacles is called, every collider of trees, rocks
  /// and water: the map as if it had no obstacles.
  void RemoveObstacles();
  void RestoreObstacles();

 private:
  game::ElectricPole* Make(game::PoleType type);
  game::ElectricPole* Activate(game::ElectricPole* pole, float energy);
  void Deactivate(game::ElectricPole* pole);
  /// The first uncut tree the segment meets first, or null.
  game::InteractiveTree* FirstTreeOn(engine::Vec3 from, engine::Vec3 to, engine::LayerMask mask);

  engine::World& world_;
  engine::Transform* home_ = nullptr;
  // Per colour: the pole tested as a child, the one that stands in for a planned parent, and one that
  // never has a wire source, for footprints.
  std::array<engine::Handle<game::ElectricPole>, game::kPoleKinds.size()> child_, parent_, footprint_;
  std::vector<engine::Handle<engine::Collider>> switchedOff_;
};

/// Switches colliders off for as long as it lives and back on when it goes.
class CollidersOff {
 public:
  explicit CollidersOff(const std::vector<game::InteractiveTree*>& trees);
  ~CollidersOff();
  void Add(game::InteractiveTree* tree);

 private:
  std::vector<engine::Collider*> off_;
};

}  // namespace solver
