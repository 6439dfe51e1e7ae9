#pragma once
// Writing a screenshot as a PNG file.
#include <filesystem>
#include <vector>

namespace desktop {

/// Writes RGBA8 pixels (top row first) as an opaque RGB PNG; false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<unsigned char>& rgba);

}  // namespace desktop
