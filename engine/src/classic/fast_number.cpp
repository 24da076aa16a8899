#include "fast_number.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "kestrova/convert_options.h"
#include "number_text.h"
#include "powers_of_ten.h"
#include "wide_integers.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kestrova {

namespace {

// x / 10^digits, rounded half up; the divisions by constants compile to multiplications.
template <int digits>
std::uint64_t DivideRoundingHalfUp(std::uint64_t x) {
  constexpr std::uint64_t divisor = kPow10[digits];
  return (x + divisor / 2) / divisor;
}

std::uint64_t DropDigitsRoundingHalfUp(std::uint64_t x, int digits) {
  switch (digits) {
    case 1: return DivideRoundingHalfUp<1>(x);
    case 2: return DivideRoundingHalfUp<2>(x);
    case 3: return DivideRoundingHalfUp<3>(x);
    case 4: return DivideRoundingHalfUp<4>(x);
    case 5: return DivideRoundingHalfUp<5>(x);
    case 6: return DivideRoundingHalfUp<6>(x);
    case 7: return DivideRoundingHalfUp<7>(x);
    case 8: return DivideRoundingHalfUp<8>(x);
    case 9: return DivideRoundingHalfUp<9>(x);
    case 10: return DivideRoundingHalfUp<10>(x);
    case 11: return DivideRoundingHalfUp<11>(x);
    case 12: return DivideRoundingHalfUp<12>(x);
    case 13: return DivideRoundingHalfUp<13>(x);
    case 14: return DivideRoundingHalfUp<14>(x);
    case 15: return DivideRoundingHalfUp<15>(x);
    case 16: return DivideRoundingHalfUp<16>(x);
    default: return DivideRoundingHalfUp<17>(x);
  }
}

// Writes the two digits of `pair` (0-99) at `at` and returns `at`.
char* WritePair(char* at, std::uint64_t pair) {
  static constexpr char kDigitPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::memcpy(at, kDigitPairs + 2 * pair, 2);
  return at;
}

// The sign and 1-18 digits of the usual word, closed by a blank or the line end.
bool ReadSignAndDigits(std::string_view line, std::size_t start, bool& negative, std::uint64_t& number) {
  const char* p = line.data() + start;
  const char* const end = line.data() + line.size();
  if (start >= line.size() || (*p != '+' && *p != '-')) return false;
  negative = *p++ == '-';
  number = 0;
  const char* digits = p;
  if (end - p >= 17 && SixteenDigits(p, number)) p += 16;  // the GSI-16 word
  for (; p != end && *p >= '0' && *p <= '9' && p - digits < 18; ++p) number = number * 10 + (*p - '0');
  return p != digits && (p == end || *p == ' ');
}

constexpr std::uint64_t kMaxScaled = 1000000000000000ULL;  // 10^15: values within 10^10

// Two numbers below 10000 as eight decimal digits (0-9, not yet ASCII), `high`'s
// four first, the first digit in the lowest byte: divisions by 100 and by 10 as
// multiplications on all parts at once.
std::uint64_t EightDigitBytes(std::uint64_t high, std::uint64_t low) {
  const std::uint64_t merged = high | (low << 32);
  const std::uint64_t hundreds = ((merged * 10486) >> 20) & ((0x7FULL << 32) | 0x7F);
  const std::uint64_t pairs = ((merged - 100 * hundreds) << 16) + hundreds;
  std::uint64_t tens = ((pairs * 103) >> 10) & ((0xFULL << 48) | (0xFULL << 32) | (0xFULL << 16) | 0xF);
  tens += (pairs - 10 * tens) << 8;
  return tens;
}

// Writes `units` of 0.0001 as digits, a point and four decimals; returns the end.
char* WriteUnits(char* text, std::uint64_t units) {
  std::uint64_t whole = units / 10000;  // at most 12 digits here
  const unsigned fraction = static_cast<unsigned>(units % 10000);
  if (whole < 10000) {  // the usual survey value: all eight digits at once
    const int digits = 1 + (whole >= 10) + (whole >= 100) + (whole >= 1000);
    const std::uint64_t ascii = EightDigitBytes(whole, fraction) + 0x3030303030303030;
    const std::uint64_t wholeDigits = ascii >> (8 * (4 - digits));
    const std::uint32_t fractionDigits = static_cast<std::uint32_t>(ascii >> 32);
    // Byte by byte, whatever the byte order; the bytes past the whole digits are
    // overwritten by the point and the decimals.
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>(wholeDigits >> (8 * i));
    text += digits;
    *text = '.';
    for (int i = 0; i < 4; ++i) text[1 + i] = static_cast<char>(fractionDigits >> (8 * i));
    return text + 5;
  }
  // The digit count: an estimate from the bit length, at most one too many.
  const int estimate = (std::bit_width(whole | 1) * 1233) >> 12;
  const int digits = estimate + 1 - ((whole | 1) < kPow10[estimate]);
  char* digit = text + digits;
  for (; whole >= 100; whole /= 100) digit = WritePair(digit - 2, whole % 100);
  if (whole >= 10) {
    WritePair(digit - 2, whole);
  } else {
    digit[-1] = static_cast<char>('0' + whole);
  }
  text += digits;
  text[0] = '.';
  WritePair(text + 1, fraction / 100);
  WritePair(text + 3, fraction % 100);
  return text + 5;
}

}  // namespace

bool ReadPlainWordValue(std::string_view line, std::size_t start, double divisor, WordValue& word) {
  bool negative = false;
  std::uint64_t number = 0;
  if (!ReadSignAndDigits(line, start, negative, number)) return false;
  // number / divisor is the same rational as (number * factor) / 100000, so both
  // round to the same double. -0 keeps its sign only as a double.
  const int decimals = DecimalsOf(divisor);
  const std::uint64_t factor = decimals != 0 ? kPow10[5 - decimals] : 0;
  word.exact = factor != 0 && number < kMaxScaled / 100 && (number != 0 || !negative);
  if (word.exact) {
    const auto scaled = static_cast<std::int64_t>(number * factor);
    word.scaled = negative ? -scaled : scaled;
  } else {
    // Fewer than 2^63: the conversion rounds exactly as reading the digits would.
    const double magnitude = static_cast<double>(static_cast<std::int64_t>(number)) / divisor;
    word.SetDouble(negative ? -magnitude : magnitude);
  }
  return true;
}

// The tie of fast_number.h's head: v = N / 100000 ends in 5 at the fifth decimal.
// d's 17 significant digits round up at the fourth decimal exactly when they reach
// v, that is when d >= v - s/2, s being the step of the 17th digit, 10^(e-16) for
// 10^e <= v. (No power of ten lies between d and v: both v and any power of ten
// from 10^-5 on are multiples of 10^-5, and d is much nearer v than that.) In
// integers, with d = m * 2^-shift:
// diff = m * 100000 - N * 2^shift is (d - v) * 100000 * 2^shift, at most half of
// m's last step times 100000 * 2^shift in size (below 2^16); d >= v - s/2 when
// diff >= 0 or |diff| * 10^(12-e) <= 5 * 2^shift.
bool TieRoundsUp(const SixteenDigitWord& word) {
  // A tie below 10^8: 10^-5 <= v < 10^8.
  std::uint64_t number = 0;
  SixteenDigits(word.digits, number);
  const double value = static_cast<double>(number) / 100000.0;  // below 2^53: converted exactly
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t mantissa = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int shift = 1075 - static_cast<int>(bits >> 52);  // from 26 to 69 in this range
  const UInt128 scaledDouble = static_cast<UInt128>(mantissa) * 100000;
  const UInt128 scaledValue = static_cast<UInt128>(number) << shift;
  if (scaledDouble >= scaledValue) return true;
  const int exponent = (16 - LeadingZeros(word.digits)) - 6;  // e: v has 16 - zeros digits, five of them decimals
  return (scaledValue - scaledDouble) * kPow10[12 - exponent] <= static_cast<UInt128>(5) << shift;
}

bool NearestScaled(double value, std::int64_t& scaled) {
  if (!(std::fabs(value) < 1e10)) return false;
  const double units = value * 100000.0;
  scaled = static_cast<std::int64_t>(units + (units < 0 ? -0.5 : 0.5));  // the nearest whole number
  return static_cast<double>(scaled) / 100000.0 == value;
}

char* WriteFixed4Scaled(char* text, std::int64_t scaled) {
  if (scaled == 0) return nullptr;  // +0 or -0: the double knows
  const std::uint64_t magnitude =
      scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  const std::uint64_t fifth = magnitude % 10;
  if (fifth == 5 || magnitude >= kMaxScaled) return nullptr;
  if (scaled < 0) *text++ = '-';
  return WriteUnits(text, magnitude / 10 + (fifth > 5 ? 1 : 0));
}

char* WriteFixed4Double(char* text, double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e12)) return nullptr;  // and NaN
  if (std::signbit(value)) *text++ = '-';
  if (magnitude < 1e-5) {  // below half of the last decimal even after the 17-digit rounding
    std::memcpy(text, "0.0000", 6);
    return text + 6;
  }
  // magnitude = mantissa * 2^-shift exactly, with 1 <= shift <= 69 in this range.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int binaryExponent = static_cast<int>(bits >> 52) - 1075;
  const std::uint64_t mantissa = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int shift = -binaryExponent;

  // Decimal exponent: magnitude lies in [2^(52-shift), 2^(53-shift)), so the estimate
  // from the lower end, floor((52 - shift) * log10(2)), is right or one too small.
  int decimalExponent = ((52 - shift) * 78913) >> 18;
  UInt128 scaled = 0;
  std::uint64_t significand = 0;
  for (;;) {
    // 17 significant digits: magnitude * 10^(16 - decimalExponent), below 2^53 * 10^22.
    const int power = 16 - decimalExponent;
    scaled = static_cast<UInt128>(mantissa) * kPow10[power > 19 ? 19 : power];
    if (power > 19) scaled *= kPow10[power - 19];
    significand = static_cast<std::uint64_t>(scaled >> shift);
    if (significand < kPow10[17]) break;
    ++decimalExponent;
  }
  // Half up at the 17th digit, decided on the exact remainder.
  const UInt128 remainder = scaled - (static_cast<UInt128>(significand) << shift);
  if (remainder >= (static_cast<UInt128>(1) << (shift - 1))) ++significand;
  if (significand == kPow10[17]) {
    significand = kPow10[16];
    ++decimalExponent;
  }
  // Half up at the fourth decimal: units of 0.0001.
  const std::uint64_t units = DropDigitsRoundingHalfUp(significand, 12 - decimalExponent);
  return WriteUnits(text, units);
}

}  // namespace kestrova
