#pragma once
// A JSON number's text as a 32-bit float, rounded once from the decimal (as strtof rounds it, whatever
// the C locale). Going through a double first can land on the neighbouring float; the same on every
// build.
#include <optional>
#include <string_view>

namespace game {

/// The nearest 32-bit float to `number`, a well-formed JSON number's text (infinite beyond float
/// range); none when the number is beyond double range, which no JSON reader takes.
std::optional<float> NearestFloat(std::string_view number);

}  // namespace game
