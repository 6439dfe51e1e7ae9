#pragma once
// The footprints of a described map on the ground, its forests grown into trees, and the checks that
// need only geometry: names, bounds, overlaps and the orders' references.
#include <string>
#include <vector>

#include "map_description.h"

namespace author {

/// An axis-aligned rectangle on the ground (world X, Z).
struct Footprint {
  engine::Vec2 min{0.0f};
  engine::Vec2 max{0.0f};
  bool Overlaps(const Footprint& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool Inside(const Footprint& o) const {
    return min.x >= o.min.x && max.x <= o.max.x && min.y >= o.min.y && max.y <= o.max.y;
  }
  /// Distance from a point to the rectangle (0 inside).
  float DistanceTo(engine::Vec2 p) const;
};

/// The half extents of each kind of object's collider on the ground, in world units.
inline constexpr engine::Vec2 kHouseHalf{0.75f, 0.75f};
inline constexpr engine::Vec2 kStationHalf{0.8f, 0.8f};
inline constexpr engine::Vec2 kRockHalf{0.8f, 0.65f};
inline constexpr engine::Vec2 kTreeHalf{0.45f, 0.45f};

Footprint Around(engine::Vec2 centre, engine::Vec2 half);

/// One object of the map with its kind ("house", "station", ...), name and footprint.
struct Placed {
  std::string kind;
  std::string name;
  Footprint area;
};

/// Every tree of the map: the hand-placed ones, then each forest's in order. Forest trees are named
/// TreeN, N counting all trees from 1, and keep clear of houses and stations (by the clearance), of
/// rivers, rocks, clearings and other trees. The same description always gives the same trees.
std::vector<Tree> GrowTrees(const MapDescription& d);

/// All objects of the map with their footprints, trees included.
std::vector<Placed> Footprints(const MapDescription& d, const std::vector<Tree>& trees);

/// Faults that geometry alone shows, each "FILE: what is wrong"; empty when there are none.
std::vector<std::string> CheckLayout(const MapDescription& d, const std::vector<Tree>& trees);

}  // namespace author
