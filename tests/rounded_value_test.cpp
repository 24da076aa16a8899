// Computed values against an exact model: every digit written must be that of
// the exact value rounded half up. The model takes the sine and cosine from
// their series in 100-digit decimal arithmetic and pi from its digits, so that
// it shares no code with the engine's double path nor with its wide evaluation.

#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <random>
#include <string>

#include "rounded_value.h"

namespace kestrova {
namespace {

using Decimal = boost::multiprecision::cpp_dec_float_100;

const Decimal kPi(
    "3.14159265358979323846264338327950288419716939937510582097494459230781640628620899862803482534211706798");

Decimal DecimalOf(Int128 value) {
  const bool negative = value < 0;
  UInt128 magnitude = negative ? -static_cast<UInt128>(value) : static_cast<UInt128>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  return Decimal((negative ? "-" : "") + digits);
}

Decimal DecimalOf(const Fraction& value) { return DecimalOf(value.numerator) / DecimalOf(value.denominator); }

// sin or cos by its series, the angle first reduced exactly to one circle.
Decimal ModelOf(const Trig& trig) {
  if (&trig == &kOne) return 1;
  const Int128 full = trig.circle * trig.angle.denominator;
  Int128 rest = trig.angle.numerator % full;
  if (rest < 0) rest += full;
  const Decimal x = DecimalOf(rest) / DecimalOf(trig.angle.denominator) * 2 * kPi / trig.circle;
  Decimal term = trig.cosine ? Decimal(1) : x, sum = term;
  for (int n = trig.cosine ? 1 : 2; abs(term) > Decimal("1e-95"); n += 2) {
    term = -term * x * x / (n * (n + 1));
    sum += term;
  }
  return sum;
}

// The exact value rounded half up on its magnitude, as the engine writes it.
std::string Model(const Fraction& a, const Fraction& l, const Trig& t1, const Trig& t2, int decimals) {
  const Decimal value = (DecimalOf(a) + DecimalOf(l) * ModelOf(t1) * ModelOf(t2)) * pow(Decimal(10), decimals);
  const Decimal rounded = floor(abs(value) + Decimal("0.5"));
  std::string digits = boost::multiprecision::cpp_int(rounded).str();
  if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
  digits.insert(digits.size() - decimals, ".");
  return (value < 0 && rounded != 0 ? "-" : "") + digits;
}

std::string Written(const Fraction& a, const Fraction& l, const Trig& t1, const Trig& t2, int decimals) {
  char text[2 * kLongestValue];
  char* end = text;
  if (!WriteRounded(end, a, l, t1, t2, decimals)) return "undecided";
  return std::string(text, end);
}

// Values of the sizes instruments write, and some far beyond: angles in every
// unit's steps, lengths with 3 to 5 decimals in metres and in feet.
TEST(RoundedValue, AgreesWithTheExactModel) {
  std::mt19937_64 random(20261215);
  const auto pick = [&](std::int64_t below) {
    return static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(below));
  };
  const std::int64_t angleSteps[] = {100000, 36000, 10000};  // 5 decimals, DMS tenths, mil
  const Int128 lengthSteps[] = {1000, 10000, 100000, 1000 * 10000 / 3048};
  for (int i = 0; i < 20000; ++i) {
    const int circle = pick(2) ? 360 : 400;
    const std::int64_t step = angleSteps[pick(3)];
    const Fraction v{pick(circle * step) - (pick(4) == 0 ? circle * step : 0), step};
    const Fraction hz{pick(circle * step), step};
    const std::int64_t sizes[] = {100'000, 10'000'000, 10'000'000'000'000'000};
    const Fraction l{pick(sizes[pick(3)]) + 1, lengthSteps[pick(4)]};
    const Fraction a{pick(2 * sizes[pick(2)]) - sizes[0], lengthSteps[pick(3)]};
    const SineCosine zenith = SinCosOf(v, circle), azimuth = SinCosOf(hz, circle);
    const Trig& t1 = pick(2) ? zenith.sine : zenith.cosine;
    const Trig& t2 = pick(2) ? kOne : pick(2) ? azimuth.sine : azimuth.cosine;
    const int decimals = pick(2) ? 4 : 5;
    ASSERT_EQ(Written(a, l, t1, t2, decimals), Model(a, l, t1, t2, decimals))
        << "v " << static_cast<long long>(v.numerator) << "/" << static_cast<long long>(v.denominator) << " of "
        << circle;
  }
}

// The wide evaluation alone, which the double path leaves to the rare value near
// a tie and to huge values, on the same kind of values.
TEST(RoundedValue, WideEvaluationAgreesWithTheExactModel) {
  std::mt19937_64 random(15122026);
  for (int i = 0; i < 2000; ++i) {
    const Fraction v{static_cast<std::int64_t>(random() % 40000000), 100000};
    const Fraction l{static_cast<std::int64_t>(random() % 10'000'000'000'000'000) + 1, 1000};
    const Fraction a{static_cast<std::int64_t>(random() % 10'000'000) - 5'000'000, 10000};
    const Trig& t = SinCosOf(v, 400).cosine;
    bool negative = false;
    UInt128 scaled = 0;
    ASSERT_TRUE(WideRounded(a, l, t, kOne, 4, negative, scaled));
    char text[kLongestValue];
    ASSERT_EQ(std::string(text, WriteScaled(text, negative, scaled, 4)), Model(a, l, t, kOne, 4));
  }
}

}  // namespace
}  // namespace kestrova
