// The words whose units a run's summary counts, and how their numbers are
// divided under WordScaling::FileUnits. Nothing here throws.
#pragma once

#include <array>

#include "kestrova/gsi_units.h"
#include "kestrova/word_numbers.h"

namespace kestrova {

// The words of a data line and of a station line whose units are counted.
enum SummaryWord {
  kHorizontalAngle,
  kVerticalAngle,
  kSlopeDistance,
  kHorizontalDistance,
  kPointElevation,
  kStationElevation,
  kSummaryWords
};
inline constexpr std::array<int, kSummaryWords> kSummaryWordIndex = {word::kHorizontalAngle, word::kVerticalAngle,
                                                                     word::kSlopeDistance,   word::kHorizontalDistance,
                                                                     word::kPointHeight,     word::kStationHeight};

UnitKind UnitKindOf(SummaryWord word, unsigned char unit) noexcept;

// The divisor that makes metres, feet or the file's angle unit of a word's number
// under WordScaling::FileUnits: 100000 for the standard units, 10000 for mil,
// 1/10 mm and 1/10000 ft, 1000 for mm and 1/1000 ft.
double UnitDivisor(SummaryWord word, unsigned char unit) noexcept;

}  // namespace kestrova
