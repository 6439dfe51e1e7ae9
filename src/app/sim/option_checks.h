#pragma once
// Command-line value checks shared by the front-ends (the runner and the desktop game).
#include <CLI/CLI.hpp>
#include <string>

namespace sim {

/// The highest pixel ratio a screen may be given.
inline constexpr double kMaxPixelRatio = 4.0;
/// "720x1280" or "1170x2532@3" -> width and height in physical pixels, both above 0, and the pixel
/// ratio (1 when not given), above 0 and at most kMaxPixelRatio; false for anything else.
bool ParseScreenSize(const std::string& text, int& width, int& height, float& ratio);

/// A whole number of frames, 0 or more.
extern const CLI::Validator kFrameCountCheck;
/// A finite number of seconds above 0.
extern const CLI::Validator kSecondsCheck;
/// A whole number from 0 to 2^64-1.
extern const CLI::Validator kSeedCheck;

}  // namespace sim
