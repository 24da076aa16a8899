// Fast forms of the number text functions for the usual GSI word, each agreeing
// exactly with the general function it stands in for.
//
// The converter's fast path, and why it writes what the plain path writes:
//
// The plain path reads a word's value as a double (ReadDecimalPrefix / divisor)
// and writes it with AppendFixed4: first to 17 significant digits, then half up
// at the fourth decimal. A usual word is a sign and digits with at most five
// decimals, so its exact value v is a whole number N of 1/100000. Its double d is
// the one nearest v, and below 10^10 both d and d's 17-digit rounding lie within
// 10^-5 of v (a few 10^-6 at most: d's step is below 2^-19 there). So at
// the fourth decimal they round as v itself does, except where v's fifth decimal
// is 5 (a tie: which side d's 17 digits fall on decides) or v is 0 (the sign of
// -0 shows). Hence, for each value:
//   - a GSI-16 word below 10^8 is copied from its sixteen digits
//     (WriteFixed4Digits), the tie decided by TieRoundsUp from d's exact distance
//     to v in 128-bit integers;
//   - any other sign-and-digits word is read as N (ReadPlainWordValue, sixteen
//     digits at once: SixteenDigits) and written from N (WriteFixed4Scaled);
//     column 6, the difference of two such values, likewise from N1 - N2;
//   - what is left (ties and zeros there, values of 10^10 and more) is written from
//     the double, exactly in integers, the 17-digit rounding included
//     (WriteFixed4Double, below 10^12);
//   - anything else (another word form, 10^12 and more, NaN) takes the plain path.
// The reference converter (reference_converter.h) is the plain path whole; the
// tests and the line converter's fuzzer hold the two to the same bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sixteen_digit_word.h"

namespace kestrova {

// A value as the converter writes it: where a plain word scaled by 1000, 10000 or
// 100000, or a height that NearestScaled found to be one, stands for a whole number
// of 1/100000 below 10^15, that number (`exact`), which decides the text in most
// cases; and the double, given or computed only where it is needed.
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
// difference of two such doubles, decided on the integer alone (see the head of
// this file). Returns the end of the text, or nullptr for a tie (scaled ending in
// 5), for zero and for |scaled| >= 10^15.
char* WriteFixed4Scaled(char* text, std::int64_t scaled);

// For a word with five decimals whose fifth is 5, below 10^8: whether its text
// rounds up, which the double of its value decides.
bool TieRoundsUp(const SixteenDigitWord& word);

inline constexpr std::size_t kFixed4FastLength = 18;  // "-", 12 digits, ".", 4 decimals

// The text of AppendFixed4 for the word's value, copied from its digits: the whole
// part without its leading zeros, the point and four decimals, rounded up by a
// fifth decimal above 5 (and at 5 as TieRoundsUp says). Writes at most
// kFixed4FastLength characters and returns the end of the text, or nullptr where
// the digits do not decide it (see the head of this file): a rounding that
// carries past the fourth decimal, and a whole part of more than eight digits.
template <int kDecimals>
inline char* WriteFixed4DigitsOf(char* text, const SixteenDigitWord& word) {
  const char* const digits = word.digits;
  constexpr int whole = 16 - kDecimals;                          // 11 to 13 digits
  const int length = std::max(whole - LeadingZeros(digits), 1);  // the whole part keeps its last digit
  if (length > 8) return nullptr;
  bool roundUp = false;
  if constexpr (kDecimals == 5) {
    roundUp = digits[15] > '5';
    if (digits[15] == '5') roundUp = TieRoundsUp(word);
    if (roundUp & (digits[14] == '9')) return nullptr;
  }
  // The digits as bytes, the first in the lowest: the last eight whole digits
  // and the four decimals.
  const std::uint64_t wholeDigits = Load8(digits + whole - 8) >> (8 * (8 - length));
  std::uint64_t decimals = (Load8(digits + 8) >> (8 * (whole - 8))) & 0xFFFFFFFF;
  if constexpr (kDecimals == 3) decimals |= std::uint64_t{'0'} << 24;
  decimals += std::uint64_t{roundUp} << 24;
  if (word.negative) *text++ = '-';
  Store8(text, wholeDigits);
  Store8(text + length, '.' | decimals << 8);
  return text + length + 5;
}

// The form for the word's count of decimals, known at compile time in the usual run.
inline char* WriteFixed4Digits(char* text, const SixteenDigitWord& word) {
  switch (word.decimals) {
    case 5: return WriteFixed4DigitsOf<5>(text, word);
    case 4: return WriteFixed4DigitsOf<4>(text, word);
    default: return WriteFixed4DigitsOf<3>(text, word);
  }
}

// The text of AppendFixed4, computed exactly in integers (the 17-digit rounding
// included) for magnitudes below 1e12: writes at most kFixed4FastLength characters
// and returns their end, or returns nullptr for any other value.
char* WriteFixed4Double(char* text, double value);

}  // namespace kestrova
