// UTF-8 and \u escapes, shared by the text readers of scene data and of the save file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

/// The value of one hex digit (0-9, a-f, A-F), or -1.
int HexDigitValue(char c);
/// Appends the code point (at most U+10FFFF) to `out` in UTF-8.
void AppendUtf8(std::string& out, std::uint32_t codePoint);
/// The length (2 to 4) of the well-formed UTF-8 sequence at `p`, whose lead byte is 0x80 or more: no
/// overlong forms, no surrogates, nothing beyond U+10FFFF, nothing past `end`; 0 when it is not one.
std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end);

}  // namespace engine
