#include "key_positions.h"

#include "gsi_word.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kestrova {
namespace {

void Keep(std::size_t& slot, std::size_t at) {
  if (slot == KeyPositions::npos) slot = at;
}

// Records the key, if any, that starts at `at`.
void CheckWordStart(std::string_view line, std::size_t at, KeyPositions& keys) {
  if (at + kKeyLength > line.size()) return;
  const char* key = line.data() + at;
  if (key[2] == '.') {
    const unsigned tens = static_cast<unsigned char>(key[0]) - '0';
    const unsigned ones = static_cast<unsigned char>(key[1]) - '0';
    if (tens > 9 || ones > 9) return;
    switch (tens * 10 + ones) {
      case 21: Keep(keys.horizontalAngle, at); break;
      case 22: Keep(keys.verticalAngle, at); break;
      case 31: Keep(keys.slopeDistance, at); break;
      case 32: Keep(keys.horizontalDistance, at); break;
      case 83: Keep(keys.pointElevation, at); break;
      case 84: Keep(keys.stationEasting, at); break;
      case 86: Keep(keys.stationElevation, at); break;
      default: break;
    }
  } else if (key[0] == '*' && key[1] == '1' && key[2] == '1') {
    Keep(keys.point, at);
  }
}

}  // namespace

KeyPositions LocateKeys(std::string_view line) {
  KeyPositions keys;
  CheckWordStart(line, 0, keys);
  std::size_t i = 0;
#ifdef __SSE2__
  // Sixteen bytes at a time: a mask of the white-space bytes, then a look behind each.
  const auto whiteSpaceMask = [&](std::size_t at) -> unsigned {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
    const __m128i isBlank = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
    const __m128i fromTab = _mm_sub_epi8(bytes, _mm_set1_epi8(9));  // codes 9-13 become 0-4
    const __m128i isControl = _mm_cmpeq_epi8(_mm_subs_epu8(fromTab, _mm_set1_epi8(13 - 9)), _mm_setzero_si128());
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isBlank, isControl)));
  };
  const auto checkAfter = [&](std::size_t at, unsigned mask) {
    for (; mask != 0; mask &= mask - 1) CheckWordStart(line, at + __builtin_ctz(mask) + 1, keys);
  };
  for (; i + 16 <= line.size(); i += 16) checkAfter(i, whiteSpaceMask(i));
  if (i < line.size() && line.size() >= 16) {
    // The rest as the last sixteen bytes of the line, less those already seen.
    const std::size_t last = line.size() - 16;
    checkAfter(last, whiteSpaceMask(last) >> (i - last) << (i - last));
    i = line.size();
  }
#endif
  for (; i < line.size(); ++i) {
    if (IsBlankOrControlSpace(static_cast<unsigned char>(line[i]))) CheckWordStart(line, i + 1, keys);
  }
  return keys;
}

}  // namespace kestrova
