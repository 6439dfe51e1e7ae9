#pragma once
// The lexical layer of JSON shared by the two readers of outside text, the scene data parser and the
// save file's reader: numbers, strings and their escapes, read the same way by both. Numbers are
// converted correctly rounded and whatever the C locale says (fast_float), so a file reads the same
// on every machine and build.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::json_text {

/// The end of the JSON number that starts at `p` (-?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?), or null
/// when there is none. `integral`: it has neither a fraction nor an exponent.
const char* ScanNumber(const char* p, const char* end, bool& integral);
/// The digits of an integral number (no sign) as a 64-bit magnitude; false when they do not fit.
bool Magnitude(std::string_view digits, std::uint64_t& out);
/// A number's text (as ScanNumber found it) as the nearest double; false beyond double range.
bool ToDouble(std::string_view number, double& out);
/// A number's text as the nearest float, rounded once from the decimal (infinite beyond float range);
/// false beyond double range.
bool ToFloat(std::string_view number, float& out);

/// Reads a string from just after its opening quote to just after its closing one, checking its UTF-8
/// and escapes (a lone or unpaired surrogate escape is refused). Without escapes `out` is a view of
/// the text and `escaped` false; with them, the decoded value is put in `scratch`, and `out` views it.
bool ReadString(const char*& p, const char* end, std::string& scratch, std::string_view& out, bool& escaped);

}  // namespace engine::json_text
