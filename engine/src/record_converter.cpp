#include "convert_line.h"

#include <array>
#include <cstdint>
#include <optional>

#include "fast_number.h"
#include "gsi_word.h"
#include "kestrova/kestrova.h"
#include "key_positions.h"
#include "number_text.h"

// The fast path of the converter: the keys located by comparing the line with the
// layouts of the last lines, the columns of the usual GSI-16 word copied from its
// digits, other values read as integers and formatted in integer arithmetic.
// ReferenceAppendDataLine is the plain form it must agree with.

namespace kestrova {
namespace {

constexpr std::size_t npos = KeyPositions::npos;

// UnitDivisor and its DecimalsOf for every word and unit character, looked up
// instead of decoded for each word of a FileUnits run.
struct UnitScale {
  double divisor;
  int decimals;
};
const auto kUnitScales = [] {
  std::array<std::array<UnitScale, 256>, kSummaryWords> scales{};
  for (int word = 0; word < kSummaryWords; ++word) {
    for (int unit = 0; unit < 256; ++unit) {
      const double divisor = UnitDivisor(static_cast<SummaryWord>(word), static_cast<unsigned char>(unit));
      scales[word][unit] = {divisor, DecimalsOf(divisor)};
    }
  }
  return scales;
}();

template <WordScaling kScaling>
WordValue ValueAt(std::string_view line, std::size_t keyAt, SummaryWord word) {
  WordValue result;  // 0 for a missing word
  if (keyAt == npos) return result;
  const double divisor = kScaling == WordScaling::Fixed ? kWordScale : kUnitScales[word][UnitAt(line, keyAt)].divisor;
  if (!ReadPlainWordValue(line, keyAt + kValueOffset, divisor, result)) {
    result.exact = false;
    result.SetDouble(WordValueAt(line, keyAt, divisor));
  }
  return result;
}

// Appends ",value" with four decimals: from the whole number of 1/100000 where the
// value is exact in it and that decides the text, else from the double, which
// `value()` computes only then.
template <typename Double>
char* WriteColumn(char* at, bool exact, std::int64_t scaled, Double value, std::string& out, char* const start) {
  *at++ = ',';
  if (exact) {
    if (char* written = WriteFixed4Scaled(at, scaled)) return written;
  }
  const double number = value();
  if (char* written = WriteFixed4Fast(at, number)) return written;
  out.append(start, static_cast<std::size_t>(at - start));
  AppendFixed4(out, number);
  return start;
}

// The digits of the word at `keyAt` where it is the usual GSI-16 word and its
// divisor one its digits decide the text for.
template <WordScaling kScaling>
[[gnu::always_inline]] inline std::optional<SixteenDigitWord> DigitsAt(std::string_view line, std::size_t keyAt,
                                                                       SummaryWord word) {
  if (keyAt == npos) return std::nullopt;
  const int decimals =
      kScaling == WordScaling::Fixed ? DecimalsOf(kWordScale) : kUnitScales[word][UnitAt(line, keyAt)].decimals;
  SixteenDigitWord digits;
  if (decimals == 0 || !ReadSixteenDigitWord(line, keyAt + kValueOffset, decimals, digits)) return std::nullopt;
  return digits;
}

// Appends ",value" for a word the line needs only as text: copied from its
// digits (`digits`, from DigitsAt) where they decide it, else from its value.
template <WordScaling kScaling>
[[gnu::always_inline]] inline char* WriteWordColumn(char* at, std::string_view line, std::size_t keyAt,
                                                    SummaryWord word, const std::optional<SixteenDigitWord>& digits,
                                                    std::string& out, char* const start) {
  if (digits) {
    *at = ',';
    if (char* written = WriteFixed4Digits(at + 1, *digits)) return written;
  }
  const WordValue value = ValueAt<kScaling>(line, keyAt, word);
  return WriteColumn(
      at, value.exact, value.scaled, [&] { return value.Value(); }, out, start);
}

// Whether the line measured a slope distance above kMinSlopeDistance: for the
// usual GSI-16 word whether its digits are above zero, since its least step
// (1/100000 at most) is above that limit.
template <WordScaling kScaling>
bool HasSlopeDistance(std::string_view line, std::size_t keyAt, const std::optional<SixteenDigitWord>& digits) {
  static_assert(CRecordConverter::kMinSlopeDistance < 1e-5);
  if (digits) return IsAboveZero(*digits);
  return ValueAt<kScaling>(line, keyAt, kSlopeDistance).Value() > CRecordConverter::kMinSlopeDistance;
}

void CountUnit(RunSummary& summary, SummaryWord word, std::string_view line, std::size_t keyAt) {
  if (keyAt != npos) ++summary.units[word][UnitAt(line, keyAt)];
}

void CountDataLine(RunSummary& summary, std::string_view line, const KeyPositions& keys) {
  ++summary.dataLines;
  if (keys.point == npos) ++summary.dataLinesWithoutPointWord;
  if (keys.pointElevation == npos) ++summary.dataLinesWithoutElevation;
  CountUnit(summary, kHorizontalAngle, line, keys.horizontalAngle);
  CountUnit(summary, kVerticalAngle, line, keys.verticalAngle);
  CountUnit(summary, kSlopeDistance, line, keys.slopeDistance);
  CountUnit(summary, kHorizontalDistance, line, keys.horizontalDistance);
  CountUnit(summary, kPointElevation, line, keys.pointElevation);
}

// One line with the scaling and the counting fixed at compile time, so that the
// usual run pays for neither choice per value.
template <WordScaling kScaling, bool kCounting>
bool ConvertLineAs(std::string_view line, LineState& state, RunSummary* summary, std::string& out) {
  const KeyPositions keys = state.keys.Locate(line);
  StationHeight& station = state.station;
  if (kCounting && IsGsi8Block(line)) ++summary->gsi8Blocks;
  if (keys.stationEasting != npos) {
    station.Set(ValueAt<kScaling>(line, keys.stationElevation, kStationElevation).Value());
    if constexpr (kCounting) {
      ++summary->stationLines;
      CountUnit(*summary, kStationElevation, line, keys.stationElevation);
    }
    return false;
  }
  if (keys.horizontalAngle == npos) return false;
  if constexpr (kCounting) ++summary->measurementLines;

  const auto slopeDigits = DigitsAt<kScaling>(line, keys.slopeDistance, kSlopeDistance);
  if (!HasSlopeDistance<kScaling>(line, keys.slopeDistance, slopeDigits)) {
    if constexpr (kCounting) ++summary->droppedWithoutDistance;
    return false;
  }
  if constexpr (kCounting) CountDataLine(*summary, line, keys);

  std::string_view pointId;
  if (keys.point == npos || !ReadSixteenCharPointId(line, keys.point, pointId)) pointId = PointIdAt(line, keys.point);
  if constexpr (kScaling == WordScaling::FileUnits) {
    if (keys.point == npos && IsGsi8Block(line)) pointId = Gsi8PointIdView(line);
  }
  out += pointId;
  const WordValue elevation = ValueAt<kScaling>(line, keys.pointElevation, kPointElevation);
  // The five columns go through a local buffer, one append for all of them.
  char text[5 * (1 + kFixed4FastLength) + 2];
  char* end = text;
  const auto digitsAt = [&](std::size_t keyAt, SummaryWord word) { return DigitsAt<kScaling>(line, keyAt, word); };
  end = WriteWordColumn<kScaling>(end, line, keys.horizontalAngle, kHorizontalAngle,
                                  digitsAt(keys.horizontalAngle, kHorizontalAngle), out, text);
  end = WriteWordColumn<kScaling>(end, line, keys.verticalAngle, kVerticalAngle,
                                  digitsAt(keys.verticalAngle, kVerticalAngle), out, text);
  end = WriteWordColumn<kScaling>(end, line, keys.slopeDistance, kSlopeDistance, slopeDigits, out, text);
  end = WriteWordColumn<kScaling>(end, line, keys.horizontalDistance, kHorizontalDistance,
                                  digitsAt(keys.horizontalDistance, kHorizontalDistance), out, text);
  // Column 6, the difference of two doubles: exact in 1/100000 when both are.
  end = WriteColumn(
      end, elevation.exact && station.exact, elevation.scaled - station.scaled,
      [&] { return elevation.Value() - station.value; }, out, text);
  *end++ = '\r';
  *end++ = '\n';
  out.append(text, static_cast<std::size_t>(end - text));
  return true;
}

}  // namespace

void StationHeight::Set(double height) {
  value = height;
  exact = NearestScaled(height, scaled);
}

bool ConvertLine(std::string_view line, LineState& state, const ConvertOptions& options, std::string& out) {
  RunSummary* const summary = options.summary;
  if (options.scaling == WordScaling::Fixed) {
    return summary ? ConvertLineAs<WordScaling::Fixed, true>(line, state, summary, out)
                   : ConvertLineAs<WordScaling::Fixed, false>(line, state, summary, out);
  }
  return summary ? ConvertLineAs<WordScaling::FileUnits, true>(line, state, summary, out)
                 : ConvertLineAs<WordScaling::FileUnits, false>(line, state, summary, out);
}

std::optional<std::string> CRecordConverter::ProcessLine(std::string_view line) {
  LineState state;
  state.station.Set(m_dStationHeight);
  std::string dataLine;
  const bool written = ConvertLine(line, state, ConvertOptions{}, dataLine);
  m_dStationHeight = state.station.value;
  if (!written) return std::nullopt;
  return dataLine;
}

}  // namespace kestrova
