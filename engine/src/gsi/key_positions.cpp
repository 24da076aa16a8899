#include "key_positions.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "gsi_word.h"
#include "kestrova/word_numbers.h"
#include "low_bytes.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kestrova {
namespace {

// Calls visit(at, seen) for each sixteen bytes of a line of at least 16: from 0,
// 16, 32, ... and, where the length is no multiple of 16, for the last sixteen,
// of which the first `seen` were visited already.
template <typename Visit>
[[gnu::always_inline]] inline void ForEachSixteen(std::size_t size, Visit visit) {
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) visit(i, 0u);
  if (i < size) visit(size - 16, static_cast<unsigned>(i - (size - 16)));
}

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
      case word::kHorizontalAngle: Keep(keys.horizontalAngle, at); break;
      case word::kVerticalAngle: Keep(keys.verticalAngle, at); break;
      case word::kSlopeDistance: Keep(keys.slopeDistance, at); break;
      case word::kHorizontalDistance: Keep(keys.horizontalDistance, at); break;
      case word::kPointHeight: Keep(keys.pointElevation, at); break;
      case word::kStationEasting: Keep(keys.stationEasting, at); break;
      case word::kStationHeight: Keep(keys.stationElevation, at); break;
      default: break;
    }
  } else if (key[0] == '*' && key[1] == '1' && key[2] == '1') {
    Keep(keys.point, at);
  }
}

// Bit j set where byte `at[j]` of sixteen is white space.
unsigned WhiteSpaceMask(const char* at) {
#ifdef __SSE2__
  return static_cast<unsigned>(_mm_movemask_epi8(WhiteSpace16(at)));
#else
  unsigned mask = 0;
  for (unsigned j = 0; j < 16; ++j) mask |= unsigned{IsWhiteSpace(static_cast<unsigned char>(at[j]))} << j;
  return mask;
#endif
}

// Marks each of the sixteen bytes at `at` with 0xFF in `low` where it is a low
// byte, 0 elsewhere, and returns those marks as bits.
unsigned MarkLowBytes(const char* at, std::uint8_t* low) {
#ifdef __SSE2__
  const __m128i isLow = LowBytes16(at);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(low), isLow);
  return static_cast<unsigned>(_mm_movemask_epi8(isLow));
#else
  unsigned mask = 0;
  for (unsigned j = 0; j < 16; ++j) {
    const bool isLow = IsLowByte(static_cast<unsigned char>(at[j]));
    low[j] = isLow ? 0xFF : 0;
    mask |= unsigned{isLow} << j;
  }
  return mask;
#endif
}

// Whether the low bytes of `line` are at other places than `low` marks: sixteen
// bytes at a time, the last sixteen of the line for the rest.
bool LowBytesDiffer(std::string_view line, const std::uint8_t* low) {
#ifdef __SSE2__
  const auto differ = [&](std::size_t at) {
    return _mm_xor_si128(LowBytes16(line.data() + at), _mm_loadu_si128(reinterpret_cast<const __m128i*>(low + at)));
  };
  // Not ForEachSixteen: the last sixteen go first, unconditionally, as a byte seen
  // twice changes nothing in an OR; that is the faster form, and Matches runs for
  // every line.
  __m128i differs = differ(line.size() - 16);
  for (std::size_t i = 0; i + 16 <= line.size(); i += 16) differs = _mm_or_si128(differs, differ(i));
  return _mm_movemask_epi8(differs) != 0;
#else
  bool differs = false;
  for (std::size_t i = 0; i < line.size(); ++i)
    differs |= IsLowByte(static_cast<unsigned char>(line[i])) != (low[i] != 0);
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
  CheckWordStart(line, 0, keys);
  if (line.size() >= 16) {
    ForEachSixteen(line.size(), [&](std::size_t at, unsigned seen) {
      for (unsigned mask = WhiteSpaceMask(line.data() + at) >> seen << seen; mask != 0; mask &= mask - 1) {
        CheckWordStart(line, at + std::countr_zero(mask) + 1, keys);
      }
    });
    return keys;
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (IsWhiteSpace(static_cast<unsigned char>(line[i]))) CheckWordStart(line, i + 1, keys);
  }
  return keys;
}

KeyPositions KeyLocator::Locate(std::string_view line) {
  if (line.size() < 16 || line.size() > kMaxLength) return LocateKeys(line);
  if (m_layouts[m_latest].Matches(line)) return m_layouts[m_latest].keys;
  const std::size_t other = 1 - m_latest;
  m_latest = other;
  if (m_layouts[other].Matches(line)) return m_layouts[other].keys;
  const KeyPositions keys = LocateKeys(line);
  m_layouts[other].Remember(line, keys);  // in place of the one used longer ago
  return keys;
}

// The same bytes up to 32 at the same places, and the same bytes at each of them.
bool KeyLocator::Layout::Matches(std::string_view line) const {
  if (line.size() != length) return false;
  if (LowBytesDiffer(line, low.data())) return false;
  std::uint32_t differ = 0;
  for (std::size_t c = 0; c < checks; ++c) differ |= (Load4(line.data() + from[c]) ^ bytes[c]) & mask[c];
  return differ == 0;
}

void KeyLocator::Layout::Remember(std::string_view line, const KeyPositions& lineKeys) {
  length = 0;
  checks = 0;
  const auto check = [&](std::size_t at) {
    if (checks == kMaxChecks) return false;
    // The byte and the three behind it, where a key would start, as far as the
    // line goes: four bytes read from at most four before the line end.
    const std::size_t start = std::min(at, line.size() - 4);
    std::uint32_t kept = 0;
    for (std::size_t k = at; k < std::min(at + 4, line.size()); ++k) {
      reinterpret_cast<unsigned char*>(&kept)[k - start] = 0xFF;
    }
    from[checks] = static_cast<std::uint32_t>(start);
    mask[checks] = kept;
    bytes[checks] = Load4(line.data() + start) & kept;
    ++checks;
    return true;
  };
  bool heldInParts = !check(0);
  ForEachSixteen(line.size(), [&](std::size_t at, unsigned seen) {
    for (unsigned bits = MarkLowBytes(line.data() + at, low.data() + at) >> seen << seen; bits != 0 && !heldInParts;
         bits &= bits - 1) {
      const std::size_t byte = at + std::countr_zero(bits);
      heldInParts = byte != 0 && !check(byte);
    }
  });
  if (heldInParts) return;  // too many places to compare: nothing remembered
  keys = lineKeys;
  length = line.size();
}

}  // namespace kestrova
