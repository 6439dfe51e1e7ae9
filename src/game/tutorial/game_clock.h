#pragma once
// Comparisons of game time in seconds, as the lessons and their runner make them.
namespace game {

/// Far below a frame: two game times a whole number of frames apart that differ only by rounding.
inline constexpr double kGameTimeTolerance = 1e-9;

/// `now` lies strictly more than `seconds` after `since`; exactly `seconds` later is not enough.
inline bool MoreThanSecondsSince(double since, double seconds, double now) {
  return since + seconds + kGameTimeTolerance < now;
}

}  // namespace game
