// What the classic conversion counts of a file.
// Plain values: nothing here throws.
#pragma once

#include <array>
#include <cstdint>
#include "kestrova/summary_words.h"

namespace kestrova {

// What the classic conversion counts.
struct ClassicCounts {
  std::uint64_t dataLinesWithoutPointWord = 0;  // no "*11" at a word start: column 1 is 0
  std::uint64_t dataLinesWithoutElevation = 0;  // no word 83: column 6 is minus the station height
  std::uint64_t dataLinesWithCommaInId = 0;     // a point id with a comma: more than six fields
  std::uint64_t gsi8Blocks = 0;                 // lines that start with word 11 without "*"
  // For each word, how often each unit character (position 6 of the word) occurs:
  // in data lines, and word 86 in station lines.
  std::array<std::array<std::uint64_t, 256>, kSummaryWords> units{};
};

}  // namespace kestrova
