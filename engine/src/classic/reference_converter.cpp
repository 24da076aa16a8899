/*
 * Turns one GSI line into a comma-separated data line, looking up each word by its own key.
 * Station blocks only update `stationHeight`, which later lines subtract, so the caller must pass
 * the same variable for every line, in file order.
 */
#include "reference_converter.h"

#include "gsi_word.h"
#include "kestrova/kestrova.h"
#include "kestrova/word_numbers.h"
#include "number_text.h"

namespace kestrova {
namespace {

using word::KeyOf;

// Fixed scaling divides every word by kWordScale; otherwise the divisor follows the unit found at
// the word itself.
double Value(std::string_view line, std::string_view key, SummaryWord word, WordScaling scaling) {
  const std::size_t keyAt = FindKey(line, key);
  return WordValueAt(line, keyAt, scaling == WordScaling::Fixed ? kWordScale : UnitDivisor(word, UnitAt(line, keyAt)));
}

}  // namespace

bool ReferenceAppendDataLine(std::string_view line, double& stationHeight, std::string& out, WordScaling scaling) {
  // A station block (word 84, easting) carries the new station elevation in word 86.
  // It is tested first: a block with both 84 and 21 is a station only.
  if (FindKey(line, KeyOf(word::kStationEasting)) != std::string_view::npos) {
    stationHeight = Value(line, KeyOf(word::kStationHeight), kStationElevation, scaling);
    return false;
  }
  if (FindKey(line, KeyOf(word::kHorizontalAngle)) == std::string_view::npos) return false;

  const double slopeDistance = Value(line, KeyOf(word::kSlopeDistance), kSlopeDistance, scaling);
  // Written as a negation so that a NaN distance is refused too, as is one equal to the minimum.
  if (!(slopeDistance > CRecordConverter::kMinSlopeDistance)) return false;

  const bool gsi8Id = scaling == WordScaling::FileUnits && FindKey(line, word::kPointKey) == std::string_view::npos &&
                      IsGsi8Block(line);
  out += gsi8Id ? Gsi8PointIdView(line) : PointIdView(line);
  // The order here is the column order. A point height of 102.5 with a station height of 100 gives
  // 2.5 in the last column.
  for (const double value : {Value(line, KeyOf(word::kHorizontalAngle), kHorizontalAngle, scaling),
                             Value(line, KeyOf(word::kVerticalAngle), kVerticalAngle, scaling), slopeDistance,
                             Value(line, KeyOf(word::kHorizontalDistance), kHorizontalDistance, scaling),
                             Value(line, KeyOf(word::kPointHeight), kPointElevation, scaling) - stationHeight}) {
    out += ',';
    AppendFixed4(out, value);
  }
  out += "\r\n";
  return true;
}

}  // namespace kestrova
