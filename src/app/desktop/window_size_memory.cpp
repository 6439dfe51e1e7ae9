/*
 * Stores the window size as a line of text in the game's storage, and treats a malformed or
 * out-of-range file as no size at all.
 */
#include "app/desktop/window_size_memory.h"

#include <charconv>
#include <string>

#include "engine/platform/storage.h"

namespace desktop {
namespace {

constexpr const char* kFile = "window.txt";
// Larger than any display: a hand-edited file cannot ask for a window SDL would refuse.
constexpr int kMaxSide = 16384;

// Reads a decimal number at `at` and moves `at` past it, but only on success. Leading spaces, a
// plus sign and values too large for int are refused; a minus sign is accepted here and fails the
// minimum check later.
bool ParseSide(const std::string& text, std::size_t& at, int& out) {
  const char* begin = text.data() + at;
  const char* end = text.data() + text.size();
  auto [next, ec] = std::from_chars(begin, end, out);
  if (ec != std::errc() || next == begin) return false;
  at += static_cast<std::size_t>(next - begin);
  return true;
}

}  // namespace

// The file is one line: "WIDTH HEIGHT".
std::optional<WindowSize> ReadWindowSize(const engine::Storage& storage) {
  std::optional<std::string> text = storage.Read(kFile);
  if (!text) return std::nullopt;
  WindowSize size;
  std::size_t at = 0;
  if (!ParseSide(*text, at, size.width) || at >= text->size() || (*text)[at] != ' ') return std::nullopt;
  ++at;
  if (!ParseSide(*text, at, size.height)) return std::nullopt;
  // Only the end or a newline may follow the height: "800 600" passes, "800 600x" does not. Text
  // after the newline is ignored.
  if (at != text->size() && (*text)[at] != '\n') return std::nullopt;
  if (size.width < kMinWindowSize.width || size.height < kMinWindowSize.height) return std::nullopt;
  if (size.width > kMaxSide || size.height > kMaxSide) return std::nullopt;
  return size;
}

bool WriteWindowSize(engine::Storage& storage, WindowSize size) {
  return storage.Write(kFile, std::to_string(size.width) + " " + std::to_string(size.height) + "\n");
}

}  // namespace desktop
