/*
 * Makes a uniquely named folder under the system's temporary directory, reporting failure as an
 * empty result.
 */
#include "app/host/data_folder.h"

#include <stdlib.h>

#include <string>

namespace host {

std::optional<std::filesystem::path> MakeFreshDataDir(std::string_view prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return std::nullopt;
  std::string pattern = (base / (std::string(prefix) + ".XXXXXX")).string();
  // mkdtemp replaces the X's in place, so the string must be writable and holds the real name
  // afterwards.
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return std::filesystem::path(pattern);
}

}  // namespace host
