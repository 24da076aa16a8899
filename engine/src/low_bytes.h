// Bytes up to 32: white space (codes 9-13 and 32) and the other control bytes.
// Where they stand decides where GSI words can start and end.
#pragma once

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kestrova {

inline bool IsLowByte(unsigned char c) { return c <= 32; }

#ifdef __SSE2__
// 0xFF for each of the sixteen bytes at `at` that is a low byte, else 0.
inline __m128i LowBytes16(const char* at) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(32)), bytes);
}
#endif

}  // namespace kestrova
