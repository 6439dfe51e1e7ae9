/*
 * Checks command-line values strictly: a number counts only if parsing consumed the whole text, so
 * "12abc" is refused. The validators return an empty string for a good value and a message for a
 * bad one, and leave the text itself unchanged.
 */
#include "app/sim/option_checks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace sim {

// width and height may already be overwritten when this returns false, so use the outputs only
// after true.
bool ParseScreenSize(const std::string& text, int& width, int& height, float& ratio) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto whole = [](std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out > 0;
  };
  std::string_view s(text);
  auto at = s.find('@');
  std::string_view size = s.substr(0, at);
  if (!whole(size.substr(0, x), width) || !whole(size.substr(x + 1), height)) return false;
  ratio = 1.0f;
  if (at == std::string_view::npos) return true;
  std::string ratioText(s.substr(at + 1));
  char* end = nullptr;
  double r = std::strtod(ratioText.c_str(), &end);
  // The empty test is needed because strtod on empty text also stops at its end. The finite test
  // refuses "inf" and "nan", which strtod accepts.
  if (ratioText.empty() || end != ratioText.c_str() + ratioText.size() || !std::isfinite(r) || r <= 0.0 ||
      r > kMaxPixelRatio)
    return false;
  ratio = static_cast<float>(r);
  return true;
}

const CLI::Validator kFrameCountCheck(
    [](std::string& s) -> std::string {
      long v = 0;
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
      if (ec == std::errc() && end == s.data() + s.size() && v >= 0) return "";
      return "expected a whole number of frames (0 or more), found '" + s + "'";
    },
    "N");

const CLI::Validator kSecondsCheck(
    [](std::string& s) -> std::string {
      char* end = nullptr;
      double v = std::strtod(s.c_str(), &end);
      if (!s.empty() && end == s.c_str() + s.size() && std::isfinite(v) && v > 0) return "";
      return "expected a number of seconds above 0, found '" + s + "'";
    },
    "S");

const CLI::Validator kSeedCheck(
    [](std::string& s) -> std::string {
      std::uint64_t v = 0;
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
      // Needs no range test: from_chars takes no minus sign for an unsigned type and reports
      // overflow as an error.
      if (ec == std::errc() && end == s.data() + s.size()) return "";
      return "expected a whole number from 0 to 18446744073709551615, found '" + s + "'";
    },
    "N");

}  // namespace sim
