#pragma once
// Data folders a run may save into when no folder was named: a fresh, empty one of its own under the
// system's temporary folder, so a script or a tool never writes over a player's progress.
#include <filesystem>
#include <optional>
#include <string_view>

namespace host {

/// A new, empty folder named `prefix.XXXXXX` under the temporary folder; none when it cannot be made.
std::optional<std::filesystem::path> MakeFreshDataDir(std::string_view prefix);

}  // namespace host
