// The GSI word indexes the conversions read: the one home of their numbers.
// Nothing here throws. A word's index is its first two characters, or three
// where the third is a digit too (a digital level's readings), but for words 11 and 41, whose third
// character is a block number.
#pragma once

#include <string_view>

namespace kestrova::word {

inline constexpr int kPoint = 11;            // point id; starts every block
inline constexpr int kCodeBlock = 41;        // a code block's code
inline constexpr int kHorizontalAngle = 21;  // Hz
inline constexpr int kVerticalAngle = 22;    // V, the zenith angle
inline constexpr int kSlopeDistance = 31;
inline constexpr int kHorizontalDistance = 32;
inline constexpr int kCode = 71;            // remark / point code
inline constexpr int kEasting = 81;         // target easting
inline constexpr int kNorthing = 82;        // target northing
inline constexpr int kPointHeight = 83;     // target height
inline constexpr int kStationEasting = 84;  // a station line's mark
inline constexpr int kStationNorthing = 85;
inline constexpr int kStationHeight = 86;
inline constexpr int kReflectorHeight = 87;
inline constexpr int kInstrumentHeight = 88;

// The classic conversion's key of a two-digit word: its index and "." ("21.").
struct Key {
  char text[3];
  constexpr operator std::string_view() const { return {text, 3}; }
};
constexpr Key KeyOf(int index) {
  return {{static_cast<char>('0' + index / 10), static_cast<char>('0' + index % 10), '.'}};
}
// Word 11's key in a GSI-16 block.
inline constexpr std::string_view kPointKey = "*11";

// The highest index a word can have: three digits.
inline constexpr int kLastIndex = 999;

}  // namespace kestrova::word
