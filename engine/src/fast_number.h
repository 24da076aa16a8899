// Fast forms of the number text functions for the usual GSI word, each agreeing
// exactly with the general function it stands in for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova {

// The value of the word whose value text starts at `start`, when that text is the
// usual sign and 1-18 digits closed by a blank or the line end: the same as
// ReadDecimalPrefix(WordTextAt(...)) / divisor. False for any other text.
bool ReadPlainWordValue(std::string_view line, std::size_t start, double divisor, double& value);

// The text of AppendFixed4, computed exactly in integers (the 17-digit rounding
// included) for magnitudes below 1e12: writes at most kFixed4FastLength characters
// and returns their end, or returns nullptr for any other value.
inline constexpr std::size_t kFixed4FastLength = 18;  // "-", 12 digits, ".", 4 decimals
char* WriteFixed4Fast(char* text, double value);

}  // namespace kestrova
