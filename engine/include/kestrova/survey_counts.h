// What the survey conversion counts of a file.
// Plain values: nothing here throws.
#pragma once

#include <cstdint>

namespace kestrova {

// What the survey conversion counts.
struct SurveyCounts {
  std::uint64_t computedHorizontal = 0;  // data lines whose horizontal distance is SD sin V
  std::uint64_t computedHeight = 0;      // data lines whose height difference is ih + SD cos V - th
  std::uint64_t noHorizontal = 0;        // left empty: no word 32 and no vertical angle
  std::uint64_t noHeight = 0;            // left empty: no 83 with a station 86, nor V, ih and th
};

}  // namespace kestrova
