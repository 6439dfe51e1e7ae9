#pragma once
// The runner's script language: one step per line, '#' comments. See docs/RUNNER.md.
#include <cstddef>
#include <string_view>

#include "app/sim/script.h"

namespace sim {

/// The most bytes a script may hold: hundreds of times the longest play the solver writes.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
/// Faulty lines a ScriptError lists one by one; the rest are counted in one more issue.
inline constexpr std::size_t kMostIssuesListed = 20;

/// Parses a whole script. Throws ScriptError listing the faulty lines (1-based), so that nothing runs
/// when any line is wrong; a script beyond kMaxScriptBytes is refused as a whole.
Script ParseScript(std::string_view text);

}  // namespace sim
