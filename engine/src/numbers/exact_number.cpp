#include "exact_number.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#include "powers_of_ten.h"

namespace kestrova {
namespace {

UInt128 Magnitude(Int128 value) { return value < 0 ? -static_cast<UInt128>(value) : static_cast<UInt128>(value); }

// a / b rounded half up. Inline, so that a divisor known at compile time makes the
// division a multiplication.
template <typename Unsigned>
inline Unsigned HalfUpQuotient(Unsigned a, Unsigned b) {
  const Unsigned quotient = a / b, remainder = a % b;
  return quotient + (remainder >= b - remainder ? 1 : 0);
}

// a / b rounded half up; in 64 bits where both fit, which is the usual case.
UInt128 DivideRounded(UInt128 a, UInt128 b) {
  if ((a >> 64) == 0 && (b >> 64) == 0) {
    return HalfUpQuotient(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
  }
  return HalfUpQuotient(a, b);
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr double kPi = 3.141592653589793238462643383279502884;

// sin and cos of |x| <= pi/4 by their Taylor series, evaluated by Horner's rule
// in double arithmetic: the terms left out are below 1e-19 of the value.
void SinCosReduced(double x, double& sine, double& cosine) {
  const double x2 = x * x;
  double s = 1.0 / 355687428096000.0;  // 1/17!
  s = s * x2 - 1.0 / 1307674368000.0;  // 1/15!
  s = s * x2 + 1.0 / 6227020800.0;
  s = s * x2 - 1.0 / 39916800.0;
  s = s * x2 + 1.0 / 362880.0;
  s = s * x2 - 1.0 / 5040.0;
  s = s * x2 + 1.0 / 120.0;
  s = s * x2 - 1.0 / 6.0;
  sine = x + x * x2 * s;
  double c = 1.0 / 6402373705728000.0;  // 1/18!
  c = c * x2 - 1.0 / 20922789888000.0;  // 1/16!
  c = c * x2 + 1.0 / 87178291200.0;
  c = c * x2 - 1.0 / 479001600.0;
  c = c * x2 + 1.0 / 3628800.0;
  c = c * x2 - 1.0 / 40320.0;
  c = c * x2 + 1.0 / 720.0;
  c = c * x2 - 1.0 / 24.0;
  c = c * x2 + 0.5;
  cosine = 1.0 - x2 * c;
}

}  // namespace

double ToDouble(Fraction value) {
  return static_cast<double>(value.numerator) / static_cast<double>(value.denominator);
}

namespace {

UInt128 GreatestCommonDivisor(UInt128 a, UInt128 b) {
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

}  // namespace

Fraction SumOverCommonDenominator(Fraction a, Fraction b) {
  const auto divisor = static_cast<Int128>(
      GreatestCommonDivisor(static_cast<UInt128>(a.denominator), static_cast<UInt128>(b.denominator)));
  const Int128 aFactor = b.denominator / divisor, bFactor = a.denominator / divisor;
  return {a.numerator * aFactor + b.numerator * bFactor, a.denominator * aFactor};
}

Fraction Reduced(Fraction a) {
  const UInt128 divisor = GreatestCommonDivisor(Magnitude(a.numerator), static_cast<UInt128>(a.denominator));
  if (divisor <= 1) return a;
  return {a.numerator / static_cast<Int128>(divisor), a.denominator / static_cast<Int128>(divisor)};
}

int Compare(Fraction a, Fraction b) {
  const Int128 left = a.numerator * b.denominator, right = b.numerator * a.denominator;
  return left < right ? -1 : left > right ? 1 : 0;
}

Fraction Times(Fraction a, Int128 numerator, Int128 denominator) {
  if (denominator < 0) numerator = -numerator, denominator = -denominator;
  return {a.numerator * numerator, a.denominator * denominator};
}

namespace {

// magnitude * 10^decimals / denominator rounded half up, in 64 bits; the
// denominators the survey conversion makes (powers of ten for lengths, those of
// the angle conversions) as constants, so that no division instruction is needed.
template <int kDecimals>
std::uint64_t ScaledRounded(std::uint64_t magnitude, std::uint64_t denominator) {
  const std::uint64_t scaled = magnitude * kPow10[kDecimals];
  switch (denominator) {
    case 1000: return magnitude * kPow10[kDecimals - 3];
    case 10000: return magnitude * kPow10[kDecimals - 4];
    case 100000: return HalfUpQuotient<std::uint64_t>(scaled, 100000);
    case 1000000: return HalfUpQuotient<std::uint64_t>(scaled, 1000000);
    case 36000: return HalfUpQuotient<std::uint64_t>(scaled, 36000);      // DMS in degrees
    case 324000: return HalfUpQuotient<std::uint64_t>(scaled, 324000);    // DMS in gon
    case 900000: return HalfUpQuotient<std::uint64_t>(scaled, 900000);    // degrees in gon
    case 160000: return HalfUpQuotient<std::uint64_t>(scaled, 160000);    // mil in gon
    case 1600000: return HalfUpQuotient<std::uint64_t>(scaled, 1600000);  // mil in degrees
    default: return HalfUpQuotient<std::uint64_t>(scaled, denominator);
  }
}

// Writes the 64-bit value: the whole part, the point and kDecimals decimals.
template <int kDecimals>
char* WriteFixed(char* end, bool negative, std::uint64_t rounded) {
  if (negative && rounded != 0) *end++ = '-';
  end = std::to_chars(end, end + 24, rounded / kPow10[kDecimals]).ptr;
  *end++ = '.';
  auto fraction = static_cast<unsigned>(rounded % kPow10[kDecimals]);
  int i = kDecimals;
  for (; i >= 2; i -= 2, fraction /= 100) std::memcpy(end + i - 2, kPairs + 2 * (fraction % 100), 2);
  if (i == 1) end[0] = static_cast<char>('0' + fraction);
  return end + kDecimals;
}

}  // namespace

char* WriteScaled(char* at, bool negative, UInt128 value, int decimals) {
  if ((value >> 64) == 0 && decimals == 4) return WriteFixed<4>(at, negative, static_cast<std::uint64_t>(value));
  if ((value >> 64) == 0 && decimals == 5) return WriteFixed<5>(at, negative, static_cast<std::uint64_t>(value));
  char text[48];
  char* start = text + sizeof text;
  negative = negative && value != 0;
  int count = 0;
  for (; (value >> 64) != 0; value /= 10, ++count) {
    if (count == decimals && decimals > 0) *--start = '.';
    *--start = static_cast<char>('0' + static_cast<int>(value % 10));
  }
  auto narrow = static_cast<std::uint64_t>(value);
  do {
    if (count == decimals && decimals > 0) *--start = '.';
    *--start = static_cast<char>('0' + static_cast<int>(narrow % 10));
    narrow /= 10;
    ++count;
  } while (narrow != 0 || count <= decimals);
  if (negative) *--start = '-';
  const auto length = static_cast<std::size_t>(text + sizeof text - start);
  std::memcpy(at, start, length);
  return at + length;
}

char* WriteExact(char* at, Fraction value, int decimals) {
  const bool negative = value.numerator < 0;
  const UInt128 magnitude = Magnitude(value.numerator), denominator = Magnitude(value.denominator);
  // The usual value in 64 bits, with its count of decimals known at compile time.
  if ((magnitude >> 47) == 0 && (denominator >> 63) == 0 && (decimals == 4 || decimals == 5)) {
    const auto narrow = static_cast<std::uint64_t>(magnitude), divisor = static_cast<std::uint64_t>(denominator);
    return decimals == 4 ? WriteFixed<4>(at, negative, ScaledRounded<4>(narrow, divisor))
                         : WriteFixed<5>(at, negative, ScaledRounded<5>(narrow, divisor));
  }
  return WriteScaled(at, negative, DivideRounded(magnitude * kPow10[decimals], denominator), decimals);
}

SineCosine SinCosOf(Fraction angle, int circle) {
  // Reduced exactly, in the fraction's own terms, to a quadrant and an angle of
  // at most an eighth of the circle.
  const Int128 full = circle * angle.denominator, right = full / 4;
  Int128 rest = angle.numerator;
  if (rest < 0 || rest >= full) {
    rest %= full;
    if (rest < 0) rest += full;
  }
  const int quadrant = rest < right ? 0 : rest < 2 * right ? 1 : rest < 3 * right ? 2 : 3;
  rest -= quadrant * right;
  // Twice the exact values in the quadrant, where rational: 0 and 30 degrees.
  const int twiceSine = rest == 0 ? 0 : 3 * rest == right ? 1 : Trig::kIrrational;
  const int twiceCosine = rest == 0 ? 2 : 3 * rest == 2 * right ? 1 : Trig::kIrrational;
  const bool folded = 2 * rest > right;
  if (folded) rest = right - rest;
  double s = 0.0, c = 1.0;
  SinCosReduced(static_cast<double>(rest) / static_cast<double>(angle.denominator) * (2 * kPi / circle), s, c);
  if (folded) std::swap(s, c);
  const auto negated = [](int twice) { return twice == Trig::kIrrational ? twice : -twice; };
  Trig sine{s, twiceSine, angle, circle, false}, cosine{c, twiceCosine, angle, circle, true};
  switch (quadrant) {
    case 0: break;
    case 1:  // sin(90 + r) = cos r, cos(90 + r) = -sin r
      sine.value = c, sine.twice = twiceCosine;
      cosine.value = -s, cosine.twice = negated(twiceSine);
      break;
    case 2:
      sine.value = -s, sine.twice = negated(twiceSine);
      cosine.value = -c, cosine.twice = negated(twiceCosine);
      break;
    default:  // sin(270 + r) = -cos r, cos(270 + r) = sin r
      sine.value = -c, sine.twice = negated(twiceCosine);
      cosine.value = s, cosine.twice = twiceSine;
      break;
  }
  // A rational value is exact in the double too.
  if (sine.Rational()) sine.value = sine.twice / 2.0;
  if (cosine.Rational()) cosine.value = cosine.twice / 2.0;
  return {sine, cosine};
}

}  // namespace kestrova
