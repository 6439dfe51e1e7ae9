#pragma once
// The family the daily maps are drawn from: the geography of the loop maps (a river that yellow lines
// cannot cross with one ford, a lake that blue lines cannot cross, woods, rocks, a yellow and a blue
// station, four houses in three orders), varied by a seed. A seed gives a map description in the format
// of content/maps/*.json, as text. Everything is worked out in whole tenths of a world unit with integer
// arithmetic and written without floating point, so a seed gives the same bytes on every build and
// every platform.
#include <cstdint>
#include <string>

namespace game {

/// Ground of every map of the family, world units along X and Z.
inline constexpr int kDailyGroundSize = 44;
/// Scene index the generated map is built for: a map without lessons, like the loop maps.
inline constexpr int kDailyMapIndex = 3;

/// The description of the map drawn for `seed`; `attempt` draws another map of the same seed (the next
/// one is tried when a map is refused). The text ends with a newline.
std::string DailyMapDescription(std::uint64_t seed, int attempt = 0);

/// The seed of a calendar day (proleptic Gregorian; month 1-12, day 1-31): the same day gives the same
/// seed everywhere, neighbouring days give unrelated ones.
std::uint64_t DailySeed(int year, int month, int day);

}  // namespace game
