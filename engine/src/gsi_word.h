// Locating GSI words in a line without copying.
#pragma once

#include <cstddef>
#include <string_view>

namespace kestrova {

inline bool IsBlankOrControlSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

// A key is three characters, and three characters of word information stand between
// it and its value: in "21.324+0000000012345678 " the sign is 6 characters behind "21.".
inline constexpr std::size_t kKeyLength = 3;
inline constexpr std::size_t kValueOffset = kKeyLength + 3;

// Index of the first occurrence of `key` that starts the line or follows white
// space (codes 9-13 and 32), so that a key inside a point id such as "A21.5" is
// not taken for a word; npos when there is none.
std::size_t FindKey(std::string_view line, std::string_view key);

// GetWordText as a view into `line`.
std::string_view WordText(std::string_view line, std::string_view key);
// The same for a key found at `keyAt` (npos: no key, empty text).
std::string_view WordTextAt(std::string_view line, std::size_t keyAt);
// GetWordValue for a key found at `keyAt` (npos: 0).
double WordValueAt(std::string_view line, std::size_t keyAt);

// GetPointId as a view into `line` (or into a static "0").
std::string_view PointIdView(std::string_view line);
std::string_view PointIdAt(std::string_view line, std::size_t keyAt);

}  // namespace kestrova
