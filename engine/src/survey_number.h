// The numbers of the survey conversion: values known exactly (a word's digits
// times a unit factor, as a fraction of integers) or computed (a double from a
// sine or cosine), written with a fixed number of decimals. Nothing here uses the
// C library's mathematics, so that every system writes the same digits.
#pragma once

#include <cstdint>
#include <string>

namespace kestrova {

// A GCC and Clang extension, as the fast path's tie decisions use.
__extension__ typedef __int128 Int128;

// numerator / denominator, the denominator above 0.
struct Fraction {
  Int128 numerator = 0;
  Int128 denominator = 1;
};

// A value of a data line: exact where it comes from the words alone.
struct SurveyValue {
  bool known = false;
  bool exact = false;
  Fraction fraction;  // when exact
  double computed = 0.0;

  static SurveyValue Exact(Fraction value) { return {true, true, value, 0.0}; }
  static SurveyValue Computed(double value) { return {true, false, {}, value}; }
  double ToDouble() const;
};

Fraction Minus(Fraction a, Fraction b);

// Appends the value with `decimals` decimals: an exact one rounded half up on
// its magnitude, a computed one rounded to nearest; a negative value keeps its
// "-" when it rounds to zero, as printf writes it. Nothing for an unknown value.
void AppendSurveyValue(std::string& out, const SurveyValue& value, int decimals);

// The sine and cosine of an angle given exactly in a unit of which `circle` (360
// or 400) make a full circle, to double precision.
void SinCos(Fraction angle, int circle, double& sine, double& cosine);

}  // namespace kestrova
