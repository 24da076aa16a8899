// Locating GSI words in a line without copying.
#pragma once

#include <cstddef>
#include <string_view>

#include "low_bytes.h"

namespace kestrova {

// A key is three characters, and three characters of word information stand between
// it and its value: in "21.324+0000000012345678 " the sign is 6 characters behind "21.",
// and the unit "4" the last of the three. (In "*110002+..." the star comes first:
// there the sign is one further, behind the last block digit at kValueOffset.)
inline constexpr std::size_t kKeyLength = 3;
inline constexpr std::size_t kUnitOffset = kKeyLength + 2;
inline constexpr std::size_t kValueOffset = kKeyLength + 3;

// Index of the first occurrence of `key` that starts the line or follows white
// space (codes 9-13 and 32), so that a key inside a point id such as "A21.5" is
// not taken for a word; npos when there is none.
std::size_t FindKey(std::string_view line, std::string_view key);

// GetWordText as a view into `line`.
std::string_view WordText(std::string_view line, std::string_view key);
// The same for a key found at `keyAt` (npos: no key, empty text).
std::string_view WordTextAt(std::string_view line, std::size_t keyAt);
// GetWordValue for a key found at `keyAt` (npos: 0), divided by `divisor`.
double WordValueAt(std::string_view line, std::size_t keyAt, double divisor);

// The unit character of the word whose key is at `keyAt` (position 6 of the
// word), or 0 when there is none.
inline unsigned char UnitAt(std::string_view line, std::size_t keyAt) {
  const std::size_t at = keyAt + kUnitOffset;
  return keyAt != std::string_view::npos && at < line.size() ? static_cast<unsigned char>(line[at]) : 0;
}

// A GSI-8 block starts with word 11 and no "*": "110001+00000012 ...".
inline bool IsGsi8Block(std::string_view line) {
  return line.size() > 6 && line[0] == '1' && line[1] == '1' && (line[6] == '+' || line[6] == '-');
}
// The point id of a GSI-8 block: its word 11's data without the sign and the
// left padding of "0"; "0" when nothing is left.
std::string_view Gsi8PointIdView(std::string_view line);
// A word's data without the "0"s that pad it on the left; empty when nothing
// else is left.
std::string_view WithoutLeadingZeros(std::string_view data);
// A point id's data without the "0"s that pad it on the left; "0" when nothing
// else is left.
std::string_view WithoutPaddingZeros(std::string_view id);

// GetPointId as a view into `line` (or into a static "0").
std::string_view PointIdView(std::string_view line);
std::string_view PointIdAt(std::string_view line, std::size_t keyAt);

}  // namespace kestrova
