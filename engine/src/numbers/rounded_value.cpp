#include "rounded_value.h"

#include <cmath>

#include "powers_of_ten.h"

namespace kestrova {
namespace {

// A bound on the relative error of a double a + l t1 t2: a and l rounded once
// each from their fractions (three roundings), t within a few units in the last
// place (SinCosReduced and its argument), two products and a sum. 2^-40 is over
// a hundred times the sum of these.
constexpr double kRelativeError = 0x1p-40;

// Doubles hold every integer below 2^53; the scaled value stays below 2^52 so
// that its fraction is known to within the bound.
constexpr double kLargestScaled = 0x1p52;

}  // namespace

bool WriteRounded(char*& at, const Fraction& a, const Fraction& l, const Trig& t1, const Trig& t2, int decimals) {
  if (t1.Rational() && t2.Rational()) {
    at = WriteExact(at, Plus(a, Times(l, t1.twice * t2.twice, 4)), decimals);
    return true;
  }
  const double constant = ToDouble(a), product = ToDouble(l) * t1.value * t2.value;
  const double power = static_cast<double>(kPow10[decimals]);
  const double scaled = (constant + product) * power;
  const double magnitude = std::fabs(scaled);
  const double bound = (std::fabs(constant) + std::fabs(product)) * power * kRelativeError + magnitude * 0x1p-52;
  if (magnitude < kLargestScaled && bound < 0.25) {
    const double whole = std::floor(magnitude);
    if (std::fabs(magnitude - whole - 0.5) > bound) {
      // Not within the bound of a tie: the double's rounding is the exact value's.
      const auto rounded = static_cast<std::uint64_t>(magnitude - whole > 0.5 ? whole + 1 : whole);
      at = WriteScaled(at, scaled < 0, rounded, decimals);
      return true;
    }
  }
  bool negative = false;
  UInt128 rounded = 0;
  if (!WideRounded(a, l, t1, t2, decimals, negative, rounded)) return false;
  at = WriteScaled(at, negative, rounded, decimals);
  return true;
}

}  // namespace kestrova
