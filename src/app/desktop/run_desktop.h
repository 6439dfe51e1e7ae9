#pragma once
// The desktop game as a function: everything main() does.
namespace desktop {

/// Exit code when no window or GL ES 3 context could be had (no display, no driver).
inline constexpr int kExitNoWindow = 5;

/// Parses the command line, opens the window and plays (or runs the script); returns the exit code
/// (the runner's codes, see app/sim/exit_codes.h, and kExitNoWindow).
int RunDesktop(int argc, const char* const* argv);

}  // namespace desktop
