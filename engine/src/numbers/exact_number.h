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

// Exact sums and products. Where the denominators differ the sum's is their
// least common multiple, so that sums of lengths in metres and feet stay small.
Fraction SumOverCommonDenominator(Fraction a, Fraction b);
inline Fraction Plus(Fraction a, Fraction b) {
  if (a.denominator == b.denominator) return {a.numerator + b.numerator, a.denominator};  // the usual case
  return SumOverCommonDenominator(a, b);
}
inline Fraction Minus(Fraction a, Fraction b) { return Plus(a, {-b.numerator, b.denominator}); }
Fraction Times(Fraction a, Int128 numerator, Int128 denominator);
// The same value in lowest terms.
Fraction Reduced(Fraction a);
// -1, 0 or 1 as a is below, equal to or above b.
int Compare(Fraction a, Fraction b);

// Writes a value of a data line at `at` with `decimals` (at most 5) decimals,
// rounded half up on its magnitude, and returns its end. A value that rounds to
// zero is written without "-". At most kLongestValue characters.
inline constexpr std::size_t kLongestValue = 48;  // "-", 39 digits, "." and decimals
char* WriteExact(char* at, Fraction value, int decimals);
// Writes `scaled` / 10^decimals, with "-" when `negative` and `scaled` is not 0.
char* WriteScaled(char* at, bool negative, UInt128 scaled, int decimals);

// The sine or the cosine of an angle given exactly in a unit of which `circle`
// (360 or 400) make a full circle: its double and, where the value is rational
// (0, 1/2 or 1 with either sign, which by Niven's theorem are the only rational
// values at angles that are rational parts of a circle), twice the exact value.
struct Trig {
  static constexpr int kIrrational = 3;
  double value = 1.0;
  int twice = 2;  // 2 x the exact value, or kIrrational
  Fraction angle;
  int circle = 360;
  bool cosine = false;
  bool Rational() const { return twice != kIrrational; }
};
inline constexpr Trig kOne{};  // the factor 1

struct SineCosine {
  Trig sine, cosine;
};
SineCosine SinCosOf(Fraction angle, int circle);

}  // namespace kestrova
