// Values computed through sines and cosines, written correctly rounded: the
// printed digits are those of the exact value rounded half up, never those of a
// double that happened to land on the other side of a tie.
#pragma once

#include "exact_number.h"

namespace kestrova {

// Writes a + l t1 t2 (each t a sine, a cosine or kOne) at `at` with `decimals`
// decimals, rounded half up on the magnitude, and moves `at` past it. Where both
// t are rational the value is exact; otherwise the double result with its error
// bound decides, and a wide evaluation where that bound reaches a tie or the
// value is too large for a double to hold its digits. False when even that
// cannot tell the side of the tie: the value is then written rounded half up as
// if it lay on the tie, which may be one unit above its exact rounding.
bool WriteRounded(char*& at, const Fraction& a, const Fraction& l, const Trig& t1, const Trig& t2, int decimals);

// The wide evaluation alone (for tests): (a + l t1 t2) 10^decimals rounded half
// up on the magnitude, to about 50 significant digits; false when the value lies
// too near a tie to tell, with `scaled` rounded up from the tie.
bool WideRounded(const Fraction& a, const Fraction& l, const Trig& t1, const Trig& t2, int decimals, bool& negative,
                 UInt128& scaled);

}  // namespace kestrova
