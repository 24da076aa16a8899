// Reading the digits of a GSI word's data: the one home of digit parsing, for
// every conversion. Inline where the converters call it for every word.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kestrova {

// Eight bytes at `p`, the first in the lowest byte, whatever the byte order.
inline std::uint64_t Load8(const char* p) {
  std::uint64_t bytes;
  std::memcpy(&bytes, p, 8);
  if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
  return bytes;
}

inline void Store8(char* p, std::uint64_t bytes) {
  if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
  std::memcpy(p, &bytes, 8);
}

inline bool AreEightDigits(std::uint64_t bytes) {
  return (bytes & 0xF0F0F0F0F0F0F0F0) == 0x3030303030303030 &&
         ((bytes + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) == 0x3030303030303030;
}

inline bool AreSixteenDigits(const char* text) {
#ifdef __SSE2__
  const __m128i digits = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text)), _mm_set1_epi8('0'));
  const __m128i beyondNine = _mm_subs_epu8(digits, _mm_set1_epi8(9));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(beyondNine, _mm_setzero_si128())) == 0xFFFF;
#else
  return AreEightDigits(Load8(text)) && AreEightDigits(Load8(text + 8));
#endif
}

// How many of the sixteen bytes at `text` lead as "0".
inline int LeadingZeros(const char* text) {
  const std::uint64_t first = Load8(text) ^ 0x3030303030303030;  // 0 where a byte is "0"
  if (first != 0) return std::countr_zero(first) / 8;
  const std::uint64_t second = Load8(text + 8) ^ 0x3030303030303030;
  return second != 0 ? 8 + std::countr_zero(second) / 8 : 16;
}

// Eight ASCII digits, the first in the lowest byte, as a number: the SWAR parse of
// simdjson and fast_float (parse_eight_digits_unrolled), after Daniel Lemire's
// "Quickly parsing eight digits" (2018). Pairs of digits, then pairs of pairs,
// combined by two multiplications instead of eight steps.
inline std::uint32_t EightDigits(std::uint64_t bytes) {
  bytes -= 0x3030303030303030;
  bytes = bytes * 10 + (bytes >> 8);
  return static_cast<std::uint32_t>(((bytes & 0x000000FF000000FF) * (100 + (1000000ULL << 32)) +
                                     ((bytes >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32))) >>
                                    32);
}

inline bool SixteenDigitsSwar(const char* text, std::uint64_t& number) {
  const std::uint64_t high = Load8(text), low = Load8(text + 8);
  if (!AreEightDigits(high) || !AreEightDigits(low)) return false;
  number = EightDigits(high) * 100000000ULL + EightDigits(low);
  return true;
}

#ifdef __SSE2__
inline bool SixteenDigitsSse2(const char* text, std::uint64_t& number) {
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

// Sixteen ASCII digits at `text` as a number; false when any byte is no digit.
// The SSE2 form where the processor has it, the portable one elsewhere: both give
// the same result.
inline bool SixteenDigits(const char* text, std::uint64_t& number) {
#ifdef __SSE2__
  return SixteenDigitsSse2(text, number);
#else
  return SixteenDigitsSwar(text, number);
#endif
}

// ReadDigits for data of any other length than sixteen.
bool ReadOtherDigits(std::string_view data, std::int64_t& value);

// A word's data as a number: up to 18 digits and nothing else (a GSI-16 word's
// sixteen at once, inline). False for dashes ("no value"), letters, blanks or no digit.
inline bool ReadDigits(std::string_view data, std::int64_t& value) {
  if (data.size() != 16) return ReadOtherDigits(data, value);
  std::uint64_t digits = 0;
  if (!SixteenDigits(data.data(), digits)) return false;
  value = static_cast<std::int64_t>(digits);
  return true;
}

}  // namespace kestrova
