// The wide evaluation of WriteRounded: Boost.Multiprecision's binary floating
// point with 50 decimal digits, used only for the rare value near a tie and for
// values too large for a double's digits.
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "powers_of_ten.h"
#include "rounded_value.h"

namespace kestrova {
namespace {

using Wide = boost::multiprecision::cpp_bin_float_50;

Wide WideOf(UInt128 value) {
  return Wide(static_cast<std::uint64_t>(value >> 64)) * Wide(18446744073709551616.0) +
         Wide(static_cast<std::uint64_t>(value));
}

Wide WideOf(Int128 value) {
  const Wide magnitude = WideOf(value < 0 ? -static_cast<UInt128>(value) : static_cast<UInt128>(value));
  return value < 0 ? Wide(-magnitude) : magnitude;
}

Wide WideOf(const Fraction& value) { return WideOf(value.numerator) / WideOf(value.denominator); }

// Pi to 212 bits, as the sum of four doubles (the quad-double digits of pi), built
// on first use: Boost's own constant is parsed from text by a static object before
// main, where running out of memory could only abort the program.
const Wide& Pi() {
  static const Wide pi = Wide(3.141592653589793116e+00) + Wide(1.224646799147353207e-16) +
                         Wide(-2.994769809718339666e-33) + Wide(1.112454220863365282e-49);
  return pi;
}

// The angle is reduced exactly to one circle first, so that its sine and cosine
// are as precise as the type.
Wide WideOf(const Trig& trig) {
  if (trig.Rational()) return Wide(trig.twice) / 2;
  const Int128 full = trig.circle * trig.angle.denominator;
  Int128 rest = trig.angle.numerator % full;
  if (rest < 0) rest += full;
  const Wide radians = WideOf(rest) / WideOf(trig.angle.denominator) * 2 * Pi() / trig.circle;
  return trig.cosine ? Wide(cos(radians)) : Wide(sin(radians));
}

}  // namespace

bool WideRounded(const Fraction& a, const Fraction& l, const Trig& t1, const Trig& t2, int decimals, bool& negative,
                 UInt128& scaled) {
  const Wide constant = WideOf(a), product = WideOf(l) * WideOf(t1) * WideOf(t2);
  const Wide power = Wide(kPow10[decimals]);
  const Wide value = (constant + product) * power;
  negative = value < 0;
  const Wide magnitude = abs(value);
  // Each operand within a few units of the 50th digit, the sine and cosine to
  // about 1e-49 of the circle: 1e-45 of the operands bounds the error.
  const Wide bound = (abs(constant) + abs(product)) * power * Wide("1e-45");
  const Wide whole = floor(magnitude);
  const bool decided = abs(magnitude - whole - Wide(0.5)) > bound;
  const Wide rounded = !decided || magnitude - whole > Wide(0.5) ? Wide(whole + 1) : whole;
  const Wide high = floor(rounded / Wide(18446744073709551616.0));
  scaled = (static_cast<UInt128>(high.convert_to<std::uint64_t>()) << 64) +
           Wide(rounded - high * Wide(18446744073709551616.0)).convert_to<std::uint64_t>();
  return decided;
}

}  // namespace kestrova
