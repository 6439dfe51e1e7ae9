#pragma once
// Command-line value checks shared by the front-ends (the runner and the desktop game).
#include <CLI/CLI.hpp>
#include <string>

namespace sim {

/// "720x1280" -> width and height, both above 0; false for anything else.
bool ParseScreenSize(const std::string& text, int& width, int& height);

/// A whole number of frames, 0 or more.
extern const CLI::Validator kFrameCountCheck;
/// A finite number of seconds above 0.
extern const CLI::Validator kSecondsCheck;
/// A whole number from 0 to 2^64-1.
extern const CLI::Validator kSeedCheck;

}  // namespace sim
