// The numbers of the survey conversion: values known exactly (a word's digits
// times a unit factor, as a fraction of integers) or computed (a double from a
// sine or cosine), written with a fixed number of decimals. Nothing here uses the
// C library's mathematics, so that every system writes the same digits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "wide_integers.h"

namespace kestrova {

// numerator / denominator, the denominator above 0.
struct Fraction {
  Int128 numerator = 0;
  Int128 denominator = 1;
};

// The nearest double, for computing with the value.
double ToDouble(Fraction value);

Fraction Minus(Fraction a, Fraction b);

// Writes a value of a data line at `at` with `decimals` (at most 5) decimals and
// returns its end: one known exactly (from the words alone) rounded half up on
// its magnitude, one computed (through a sine or cosine) rounded to nearest. A
// negative value keeps its "-" when it rounds to zero, as printf writes it. Each
// takes at most kLongestValue characters.
inline constexpr std::size_t kLongestValue = 330;  // a double's "-", 309 digits, "." and decimals
char* WriteExact(char* at, Fraction value, int decimals);
char* WriteComputed(char* at, double value, int decimals);

// The sine and cosine of an angle given exactly in a unit of which `circle` (360
// or 400) make a full circle, to double precision.
void SinCos(Fraction angle, int circle, double& sine, double& cosine);

}  // namespace kestrova
