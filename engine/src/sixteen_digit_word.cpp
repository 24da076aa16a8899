#include "sixteen_digit_word.h"

#include <bit>
#include <cstdint>

#include "fast_number.h"
#include "powers_of_ten.h"
#include "wide_integers.h"

namespace kestrova {

// 17 significant digits half up, and that rounds at the fourth decimal half up:
// up exactly when the 17 digits reach v, that is when d >= v - s/2, s being the
// step of the 17th digit, 10^(e-16) for 10^e <= v. (No power of ten lies
// between d and v: both v and any power of ten from 10^-5 on are multiples of
// 10^-5, and d is much nearer v than that.) In integers, with d = m * 2^-shift:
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

}  // namespace kestrova
