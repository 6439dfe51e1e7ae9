#pragma once
// Float to text for the save file: the shortest decimal that reads back (strtof) to the same 32-bit
// float, in the same spelling as std::to_chars(float): fixed or scientific, whichever is shorter, fixed
// on a tie. A text that would read as an integer gets ".0", so that the file always holds a float.
//
// A save writes thousands of floats and nearly all of them are map coordinates and energy levels
// between 0.002 and 16 million. Those are converted here with exact 64-bit integer arithmetic (the
// float's rounding interval scaled by a power of ten, then trimmed digit by digit), several times
// faster than the standard library's general conversion; every other value goes to the library.
#include <cstdint>

namespace game {

/// A float's text never takes more than 16 characters ("-1.17549435e-38" and "-12345678.0" take 15
/// and 11).
constexpr int kMaxFloatTextBytes = 16;
/// The room a conversion needs at `out`: it may write past the end of the text.
constexpr int kFloatTextRoom = 24;

/// Writes the text of a finite `value` at `out`, which has kFloatTextRoom bytes of room, and returns
/// the end of the text. Not for NaN or infinities, which JSON has no text for.
char* WriteFloatText(char* out, float value);

}  // namespace game
