// Locating GSI words in a line without copying.
#pragma once

#include <cstddef>
#include <string_view>

namespace kestrova {

// Index of the first occurrence of `key` that starts the line or follows white
// space (codes 9-13 and 32), so that a key inside a point id such as "A21.5" is
// not taken for a word; npos when there is none.
std::size_t FindKey(std::string_view line, std::string_view key);

// GetWordText as a view into `line`.
std::string_view WordText(std::string_view line, std::string_view key);

// GetPointId as a view into `line` (or into a static "0").
std::string_view PointIdView(std::string_view line);

}  // namespace kestrova
