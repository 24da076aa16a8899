// Bytes up to 32: white space (codes 9-13 and 32) and the other control bytes.
// Where they stand decides where GSI words can start and end. The one home of
// what counts as white space, as a low byte and as trimmed around a value.
#pragma once

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kestrova {

inline bool IsLowByte(unsigned char c) { return c <= 32; }

// White space, after which a word can start: the blank and codes 9-13.
inline bool IsWhiteSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

// The no-break space of Latin-1, which the trimming of value texts also removes.
inline constexpr unsigned char kNoBreakSpace = 160;

// What is trimmed from both ends of a value text.
inline bool IsTrimmed(unsigned char c) { return IsWhiteSpace(c) || c == kNoBreakSpace; }

#ifdef __SSE2__
// 0xFF for each of the sixteen bytes at `at` that is a low byte, else 0.
inline __m128i LowBytes16(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(32)), bytes);
}

// 0xFF for each of the sixteen bytes at `at` that is white space, else 0.
inline __m128i WhiteSpace16(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i isBlank = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
  const __m128i fromTab = _mm_sub_epi8(bytes, _mm_set1_epi8(9));  // codes 9-13 become 0-4
  const __m128i isControl = _mm_cmpeq_epi8(_mm_subs_epu8(fromTab, _mm_set1_epi8(13 - 9)), _mm_setzero_si128());
  return _mm_or_si128(isBlank, isControl);
}
#endif

}  // namespace kestrova
