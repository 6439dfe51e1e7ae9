#include "app/sim/option_checks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace sim {

bool ParseScreenSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto whole = [](std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out > 0;
  };
  std::string_view s(text);
  return whole(s.substr(0, x), width) && whole(s.substr(x + 1), height);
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
      if (ec == std::errc() && end == s.data() + s.size()) return "";
      return "expected a whole number from 0 to 18446744073709551615, found '" + s + "'";
    },
    "N");

}  // namespace sim
