// Fast forms of the number text functions for the usual GSI word, each agreeing
// exactly with the general function it stands in for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sixteen_digit_word.h"

namespace kestrova {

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

// A value as the converter writes it: where a plain word scaled by 1000, 10000 or
// 100000 (or column 6 from two such words) stands for a whole number of 1/100000
// below 10^15, that number (`exact`), which decides the text in most cases; and the
// double, given or computed only where it is needed.
struct WordValue {
  std::int64_t scaled = 0;  // a missing word reads as 0
  bool exact = true;
  bool hasDouble = false;
  double given = 0.0;  // the double, when `hasDouble`

  double Value() const { return hasDouble ? given : static_cast<double>(scaled) / 100000.0; }
  void SetDouble(double value) {
    given = value;
    hasDouble = true;
  }
};

// The value of the word whose value text starts at `start`, when that text is the
// usual sign and 1-18 digits closed by a blank or the line end: the same double as
// ReadDecimalPrefix(WordTextAt(...)) / divisor. False for any other text.
bool ReadPlainWordValue(std::string_view line, std::size_t start, double divisor, WordValue& word);

// Whether `value` is the double nearest a whole number of 1/100000 below 10^15,
// and that number: the same as a WordValue read from a plain word.
bool NearestScaled(double value, std::int64_t& scaled);

// The text of AppendFixed4 for the double nearest scaled / 100000, or for the
// difference of two such doubles, decided on the integer alone: that double and
// its 17-digit rounding lie within 10^-5 of the exact value, so only a tie at the
// fifth decimal (scaled ending in 5) needs the double itself, and zero its sign.
// Returns the end of the text, or nullptr for those and for |scaled| >= 10^15.
char* WriteFixed4Scaled(char* text, std::int64_t scaled);

// The text of AppendFixed4, computed exactly in integers (the 17-digit rounding
// included) for magnitudes below 1e12: writes at most kFixed4FastLength characters
// and returns their end, or returns nullptr for any other value.
char* WriteFixed4Fast(char* text, double value);

}  // namespace kestrova
