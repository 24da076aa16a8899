// Reading and writing the numbers of GSI words and data lines.
#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// The longest prefix of `text` that is a decimal number:
//   [tab LF CR blank]* [+-]? digits [. digits] [(e|E|d|D) [+-]? digits]
// with at least one mantissa digit; 0 when there is none. Hexadecimal, "inf"
// and "nan" are not numbers here. Overflow gives +-infinity, underflow 0.
double ReadDecimalPrefix(std::string_view text);

// Appends `value` in fixed notation with four decimals, rounded in two stages:
// first to 17 significant digits, then half up (on the magnitude) at the fourth
// decimal. A negative value, -0 included, keeps its "-" even when it rounds to 0.0000.
void AppendFixed4(std::string& out, double value);

// `value` in fixed notation with `decimals` decimals (std::to_chars: the same
// digits on every system), without a "-" before a value that rounds to zero: a
// figure for people (an instrument's errors, a residual), not a data value.
std::string FigureText(double value, int decimals);

}  // namespace kestrova
