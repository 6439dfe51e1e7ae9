#pragma once
// Generated maps: a map drawn from the daily family for a seed is kept only when the solver completes
// every order and the map asks for a plan: no order is completed by a straight line from the nearest
// station, a player who lays each line with one bend pays at least a tenth over the solver's cheapest
// (the par) on at least two of the three orders, and no first straight move out of the nearest station
// leaves a house of its order without a route.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "map_check.h"

namespace author {

/// What the solver and the extra searches found for one order of a generated map.
struct OrderRating {
  int order = 0;                 ///< 1-based
  int par = 0;                   ///< the solver's cheapest play: poles and cuts
  std::optional<int> straight;   ///< straight from the nearest station, no cuts; none: blocked
  std::optional<int> oneBend;    ///< the cheapest line with one bend per house; none: there is none
  std::string strandedBy;        ///< a first straight move that leaves a house without a route
};

struct MapRating {
  std::vector<std::string> faults;  ///< layout, scene or solver faults: the map is unplayable
  std::vector<OrderRating> orders;
};

/// Why a rated map is refused; empty when it is kept.
std::string Refusal(const MapRating& rating);

/// A map kept for a seed, with the draws refused before it.
struct GeneratedMap {
  std::uint64_t seed = 0;
  int attempt = 0;          ///< the draw kept (0 is the seed's first)
  std::string description;  ///< content/maps format
  std::string scene;        ///< the scene file's text
  MapRating rating;
  std::vector<std::string> refused;  ///< one line per refused draw: its number and why
};

struct GenerateOptions {
  ContentPaths paths;     ///< the shipped content: pieces, templates, the scene list
  int maxAttempts = 12;   ///< draws of one seed before giving up
  bool solve = true;      ///< false: keep the first draw whose scene loads (no rating)
  std::function<void(const std::string&)> progress;  ///< one line per draw
};

/// Draws maps for `seed` until one is kept; none when `maxAttempts` draws are all refused (the
/// refusals are then in `refused`, when given).
std::optional<GeneratedMap> GenerateMap(std::uint64_t seed, const GenerateOptions& options,
                                        std::vector<std::string>* refused = nullptr);

/// Rates one description (content/maps format) by building it into a copy of the content and solving
/// it from a new start on it.
MapRating RateDescription(const std::string& description, const ContentPaths& paths);

}  // namespace author
