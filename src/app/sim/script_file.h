#pragma once
// Reading a script file for a front-end: the file's text, parsed, or every fault reported.
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/sim/script.h"

namespace sim {

/// The parsed script, or none after writing to `err` why not: the file cannot be read
/// ("PROGRAM: cannot read the script 'FILE'") or has faulty lines (each as "FILE:LINE: message").
std::optional<Script> ReadScriptFile(const std::filesystem::path& file, const char* program,
                                     std::ostream& err);

}  // namespace sim
