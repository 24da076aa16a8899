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

// Sixteen ASCII digits at `text` as a number; false when any byte is no digit.
// The SSE2 form where the processor has it, the portable one elsewhere: both give
// the same result.
bool SixteenDigitsSwar(const char* text, std::uint64_t& number);
#ifdef __SSE2__
bool SixteenDigitsSse2(const char* text, std::uint64_t& number);
#endif
inline bool SixteenDigits(const char* text, std::uint64_t& number) {
#ifdef __SSE2__
  return SixteenDigitsSse2(text, number);
#else
  return SixteenDigitsSwar(text, number);
#endif
}

// A word's data as a number: up to 18 digits and nothing else (a GSI-16 word's
// sixteen at once). False for dashes ("no value"), letters, blanks or no digit.
bool ReadDigits(std::string_view data, std::int64_t& value);

}  // namespace kestrova
