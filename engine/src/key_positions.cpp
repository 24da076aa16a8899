#include "key_positions.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// Bit j set where byte `at[j]` of sixteen is white space.
unsigned WhiteSpaceMask(const char* at) {
#ifdef __SSE2__
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i isBlank = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
  const __m128i fromTab = _mm_sub_epi8(bytes, _mm_set1_epi8(9));  // codes 9-13 become 0-4
  const __m128i isControl = _mm_cmpeq_epi8(_mm_subs_epu8(fromTab, _mm_set1_epi8(13 - 9)), _mm_setzero_si128());
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isBlank, isControl)));
#else
  unsigned mask = 0;
  for (unsigned j = 0; j < 16; ++j) mask |= unsigned{IsBlankOrControlSpace(static_cast<unsigned char>(at[j]))} << j;
  return mask;
#endif
}

// Calls `visit(start)` for the start of the line and the byte behind every white
// space, in order. Lines of 16 bytes or more go sixteen bytes at a time, the rest
// as the last sixteen bytes of the line less those already seen.
template <typename Visit>
void ForEachWordStart(std::string_view line, Visit&& visit) {
  visit(std::size_t{0});
  const auto visitAfter = [&](std::size_t at, unsigned mask) {
    for (; mask != 0; mask &= mask - 1) visit(at + std::countr_zero(mask) + 1);
  };
  std::size_t i = 0;
  if (line.size() >= 16) {
    for (; i + 16 <= line.size(); i += 16) visitAfter(i, WhiteSpaceMask(line.data() + i));
    if (i < line.size()) {
      const std::size_t last = line.size() - 16;
      visitAfter(last, WhiteSpaceMask(line.data() + last) >> (i - last) << (i - last));
    }
    return;
  }
  for (; i < line.size(); ++i) {
    if (IsBlankOrControlSpace(static_cast<unsigned char>(line[i]))) visit(i + 1);
  }
}

// Whether the bytes of `line` that are 32 or less (white space and the other
// control bytes) are at other places than `low` marks with 0xFF: sixteen bytes at
// a time, the last sixteen of the line for the rest.
bool LowBytesDiffer(std::string_view line, const std::uint8_t* low) {
#ifdef __SSE2__
  const auto differ = [&](std::size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
    const __m128i isLow = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(32)), bytes);
    return _mm_xor_si128(isLow, _mm_loadu_si128(reinterpret_cast<const __m128i*>(low + at)));
  };
  __m128i differs = differ(line.size() - 16);
  for (std::size_t i = 0; i + 16 <= line.size(); i += 16) differs = _mm_or_si128(differs, differ(i));
  return _mm_movemask_epi8(differs) != 0;
#else
  bool differs = false;
  for (std::size_t i = 0; i < line.size(); ++i) differs |= (static_cast<unsigned char>(line[i]) <= 32) != (low[i] != 0);
  return differs;
#endif
}

std::uint32_t Load4(const char* at) {
  std::uint32_t bytes;
  std::memcpy(&bytes, at, 4);
  return bytes;
}

}  // namespace

KeyPositions LocateKeys(std::string_view line) {
  KeyPositions keys;
  ForEachWordStart(line, [&](std::size_t at) { CheckWordStart(line, at, keys); });
  return keys;
}

KeyPositions KeyLocator::Locate(std::string_view line) {
  if (line.size() < 16 || line.size() > kMaxLength) return LocateKeys(line);
  if (SameLayout(line)) return m_keys;
  const KeyPositions keys = LocateKeys(line);
  Remember(line, keys);
  return keys;
}

// The same bytes up to 32 at the same places, and the same bytes at each of them.
bool KeyLocator::SameLayout(std::string_view line) const {
  if (line.size() != m_length) return false;
  if (LowBytesDiffer(line, m_low.data())) return false;
  std::uint32_t bytesDiffer = 0;
  for (std::size_t c = 0; c < m_checks; ++c) bytesDiffer |= (Load4(line.data() + m_from[c]) ^ m_bytes[c]) & m_mask[c];
  return bytesDiffer == 0;
}

void KeyLocator::Remember(std::string_view line, const KeyPositions& keys) {
  m_length = 0;
  m_checks = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const bool low = static_cast<unsigned char>(line[at]) <= 32;
    m_low[at] = low ? 0xFF : 0;
    if (at != 0 && !low) continue;
    if (m_checks == kMaxChecks) return;  // too many to compare: nothing remembered
    // The byte and the three behind it, where a key would start, as far as the
    // line goes: four bytes read from at most four before the line end.
    const std::size_t from = std::min(at, line.size() - 4);
    std::uint32_t mask = 0;
    for (std::size_t k = at; k < std::min(at + 4, line.size()); ++k) {
      reinterpret_cast<unsigned char*>(&mask)[k - from] = 0xFF;
    }
    m_from[m_checks] = static_cast<std::uint32_t>(from);
    m_mask[m_checks] = mask;
    m_bytes[m_checks] = Load4(line.data() + from) & mask;
    ++m_checks;
  }
  m_keys = keys;
  m_length = line.size();
}

}  // namespace kestrova
