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

// cos x as (p + q sqrt 5) / 4 with whole p and q, where it is one: the rational
// values (Niven's theorem: 0, +-1/2, +-1) and the cosines of multiples of 36
// degrees, the golden ratio's ((1 + sqrt 5) / 4 at 36, (sqrt 5 - 1) / 4 at 72).
bool QuadraticCosine(const Fraction& x, int circle, int& p, int& q) {
  const Trig cosine = SinCosOf(x, circle).cosine;
  if (cosine.Rational()) {
    p = 2 * cosine.twice, q = 0;
    return true;
  }
  const Int128 tenths = x.numerator * 10, full = static_cast<Int128>(circle) * x.denominator;
  if (tenths % full != 0) return false;
  Int128 k = (tenths / full) % 10;
  if (k < 0) k += 10;
  static constexpr int kP[10] = {4, 1, -1, 1, -1, -4, -1, 1, -1, 1};
  static constexpr int kQ[10] = {0, 1, 1, -1, -1, 0, -1, -1, 1, 1};
  p = kP[static_cast<int>(k)], q = kQ[static_cast<int>(k)];
  return true;
}

// t1 t2 in eighths where the product of two irrational factors is rational: as
// cos X cos Y = (cos(X - Y) + cos(X + Y)) / 2, a sine read as the cosine of its
// angle less a right angle (sin 45 sin 45 = 1/2, sin 18 sin 54 = 1/4, sin 15
// cos 15 = 1/4). False where it is not, or is not known to be.
bool RationalProduct(const Trig& t1, const Trig& t2, int& eighths) {
  if (t1.circle != t2.circle) return false;
  const Fraction right{t1.circle / 4, 1};
  const Fraction x = t1.cosine ? t1.angle : Minus(t1.angle, right);
  const Fraction y = t2.cosine ? t2.angle : Minus(t2.angle, right);
  int p1 = 0, q1 = 0, p2 = 0, q2 = 0;
  if (!QuadraticCosine(Minus(x, y), t1.circle, p1, q1) || !QuadraticCosine(Plus(x, y), t1.circle, p2, q2)) {
    return false;
  }
  if (q1 + q2 != 0) return false;
  eighths = p1 + p2;
  return true;
}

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
  // Near a tie: a product that is exactly zero or rational, though its factors
  // are not, is decided exactly (a tie of those is a true one).
  int eighths = 0;
  if (l.numerator == 0 || (t1.Rational() && t1.twice == 0) || (t2.Rational() && t2.twice == 0)) {
    at = WriteExact(at, a, decimals);
    return true;
  }
  if (!t1.Rational() && !t2.Rational() && RationalProduct(t1, t2, eighths)) {
    at = WriteExact(at, Plus(a, Times(l, eighths, 8)), decimals);
    return true;
  }
  bool negative = false;
  UInt128 rounded = 0;
  const bool decided = WideRounded(a, l, t1, t2, decimals, negative, rounded);
  at = WriteScaled(at, negative, rounded, decimals);
  return decided;
}

}  // namespace kestrova
