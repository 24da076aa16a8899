// Fast forms of the number text functions for the usual GSI word, each agreeing
// exactly with the general function it stands in for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova {

// The value of the word whose value text starts at `start`, when that text is the
// usual sign and 1-18 digits closed by a blank: the same as
// ReadDecimalPrefix(WordTextAt(...)) / kWordScale. False for any other text.
bool ReadPlainWordValue(std::string_view line, std::size_t start, double& value);

// AppendFixed4 computed exactly in integers for magnitudes below 1e12 (the
// 17-digit rounding included); other values go to AppendFixed4.
void AppendFixed4Fast(std::string& out, double value);

}  // namespace kestrova
