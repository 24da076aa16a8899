#include "word_digits.h"

namespace kestrova {
namespace {

// Eight ASCII digits, the first in the lowest byte, as a number: the SWAR parse of
// simdjson and fast_float (parse_eight_digits_unrolled), after Daniel Lemire's
// "Quickly parsing eight digits" (2018). Pairs of digits, then pairs of pairs,
// combined by two multiplications instead of eight steps.
std::uint32_t EightDigits(std::uint64_t bytes) {
  bytes -= 0x3030303030303030;
  bytes = bytes * 10 + (bytes >> 8);
  return static_cast<std::uint32_t>(((bytes & 0x000000FF000000FF) * (100 + (1000000ULL << 32)) +
                                     ((bytes >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32))) >>
                                    32);
}

}  // namespace

bool SixteenDigitsSwar(const char* text, std::uint64_t& number) {
  const std::uint64_t high = Load8(text), low = Load8(text + 8);
  if (!AreEightDigits(high) || !AreEightDigits(low)) return false;
  number = EightDigits(high) * 100000000ULL + EightDigits(low);
  return true;
}

#ifdef __SSE2__
bool SixteenDigitsSse2(const char* text, std::uint64_t& number) {
  if (!AreSixteenDigits(text)) return false;
  const __m128i digits = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text)), _mm_set1_epi8('0'));
  // Pairs, fours and eights of digits: each step multiplies the first part and adds the second.
  const __m128i pairs = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(digits, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
                                      _mm_srli_epi16(digits, 8));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set_epi16(1, 100, 1, 100, 1, 100, 1, 100));
  const __m128i eights =
      _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set_epi16(1, 10000, 1, 10000, 1, 10000, 1, 10000));
  number = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights))) * 100000000ULL +
           static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
  return true;
}
#endif

bool ReadDigits(std::string_view data, std::int64_t& value) {
  if (data.size() == 16) {
    std::uint64_t digits = 0;
    if (!SixteenDigits(data.data(), digits)) return false;
    value = static_cast<std::int64_t>(digits);
    return true;
  }
  if (data.empty() || data.size() > 18) return false;
  value = 0;
  for (const char c : data) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace kestrova
