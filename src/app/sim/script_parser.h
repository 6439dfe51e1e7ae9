#pragma once
// The runner's script language: one step per line, '#' comments. See docs/RUNNER.md.
#include <string_view>

#include "app/sim/script.h"

namespace sim {

/// Parses a whole script. Throws ScriptError listing every faulty line (1-based), so that nothing runs
/// when any line is wrong.
Script ParseScript(std::string_view text);

}  // namespace sim
