// The usual GSI-16 word, "+" or "-" and sixteen digits, written as text straight
// from its digits. Inline: the converter calls these for four words of every line.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "gsi_word.h"
#include "low_bytes.h"
#include "word_digits.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kestrova {

// Whether none of the sixteen bytes at `text` is a low byte.
inline bool AreAllAbove32(const char* text) {
#ifdef __SSE2__
  return _mm_movemask_epi8(LowBytes16(text)) == 0;
#else
  return std::none_of(text, text + 16, [](char c) { return IsLowByte(static_cast<unsigned char>(c)); });
#endif
}

// How many of a word's digits are decimals when it is read with `divisor`, for
// the divisors a word's digits decide the text of; 0 for any other.
constexpr int DecimalsOf(double divisor) {
  return divisor == 100000.0 ? 5 : divisor == 10000.0 ? 4 : divisor == 1000.0 ? 3 : 0;
}

// A GSI-16 word's value text: its sixteen digits, of which `decimals` (3, 4 or 5)
// are decimals, and its sign.
struct SixteenDigitWord {
  const char* digits = nullptr;
  bool negative = false;
  int decimals = 0;
};

// Whether the value text starting at `start` is a sign and exactly sixteen digits,
// closed by a blank or the line end; `word` then holds them.
inline bool ReadSixteenDigitWord(std::string_view line, std::size_t start, int decimals, SixteenDigitWord& word) {
  const char* const sign = line.data() + start;
  if (start + 17 > line.size() || (*sign != '+' && *sign != '-') || !AreSixteenDigits(sign + 1)) return false;
  if (start + 17 < line.size() && sign[17] != ' ') return false;
  word = {sign + 1, *sign == '-', decimals};
  return true;
}

// Whether the word's value is above zero.
inline bool IsAboveZero(const SixteenDigitWord& word) {
  return !word.negative && (Load8(word.digits) | Load8(word.digits + 8)) != 0x3030303030303030;
}

// PointIdAt for the usual GSI-16 point word at `keyAt`: "*11" and three bytes, the
// last block digit, the sign and sixteen bytes of id closed by a blank or the line
// end. With no byte up to 32 among them and no no-break space at either end,
// nothing is trimmed, so the id is the sixteen bytes less their leading "0".
// False for any other word.
inline bool ReadSixteenCharPointId(std::string_view line, std::size_t keyAt, std::string_view& id) {
  const std::size_t start = keyAt + kValueOffset;  // the last block digit, behind "*11" and two
  if (start + 18 > line.size() || (start + 18 < line.size() && line[start + 18] != ' ')) return false;
  const char* const text = line.data() + start;
  const auto byte = [&](int at) { return static_cast<unsigned char>(text[at]); };
  if (IsLowByte(byte(0)) || IsLowByte(byte(1)) || byte(0) == kNoBreakSpace || byte(17) == kNoBreakSpace ||
      !AreAllAbove32(text + 2))
    return false;
  // WithoutPaddingZeros for sixteen bytes, in two loads instead of a loop over the
  // usual dozen zeros (the tests and the fuzzer hold the two together).
  const int zeros = LeadingZeros(text + 2);
  id = zeros == 16 ? std::string_view("0") : std::string_view(text + 2 + zeros, 16 - zeros);
  return true;
}

}  // namespace kestrova
