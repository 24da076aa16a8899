#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "fast_number.h"
#include "gsi_word.h"
#include "kestrova/kestrova.h"
#include "key_positions.h"
#include "number_text.h"

// The fast path of the converter: the keys located by comparing the line with the
// layouts of the last lines (KeyLocator, key_positions.h), the columns of the usual
// GSI-16 word copied from its digits, other values read as integers and formatted
// in integer arithmetic (why that writes the plain path's text: fast_number.h).
// ReferenceAppendDataLine is the plain form it must agree with. The scaling and
// the counting are template parameters, so the usual run pays for neither choice
// per value; the five columns go through one local buffer, one append a line.

namespace kestrova {

// What a converter carries from line to line: the station height as data lines
// subtract it (always its double, and its whole number of 1/100000 where it is the
// double nearest one), and the layouts of the last lines for locating the keys of
// the next.
struct LineState {
  WordValue station;
  KeyLocator keys;

  void SetStation(double height) {
    station.exact = NearestScaled(height, station.scaled);
    station.SetDouble(height);
  }
};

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

// What a column's buffer holds so far to `out`, then the value through the plain
// formatter; the buffer starts again. Kept out of line: values the fast writers
// leave alone are rare.
[[gnu::noinline]] char* AppendThroughPlainFormatter(std::string& out, char* start, char* end, double value) {
  out.append(start, static_cast<std::size_t>(end - start));
  AppendFixed4(out, value);
  return start;
}

// The five columns and the line end of a data line, gathered in the caller's
// buffer (kLength bytes; a local array, so that the compiler keeps the position in
// a register) and appended to `out` in one piece.
class ColumnText {
public:
  static constexpr std::size_t kLength = 5 * (1 + kFixed4FastLength) + 2;

  ColumnText(std::string& out, char* buffer) : m_out(out), m_start(buffer), m_end(buffer) {}

  // ",value" with four decimals: from the whole number of 1/100000 where the value
  // is exact in it and that decides the text, else from the double, which
  // `value()` computes only then.
  template <typename Double>
  [[gnu::always_inline]] void Write(bool exact, std::int64_t scaled, Double value) {
    *m_end++ = ',';
    if (exact) {
      if (char* written = WriteFixed4Scaled(m_end, scaled)) {
        m_end = written;
        return;
      }
    }
    const double number = value();
    char* const written = WriteFixed4Double(m_end, number);
    m_end = written ? written : AppendThroughPlainFormatter(m_out, m_start, m_end, number);
  }

  // ",value" from the word's digits, where they decide the text (WriteFixed4Digits).
  [[gnu::always_inline]] bool WriteDigits(const SixteenDigitWord& digits) {
    char* const written = WriteFixed4Digits(m_end + 1, digits);
    if (!written) return false;
    *m_end = ',';
    m_end = written;
    return true;
  }

  // CR LF, and the whole text to `out`.
  [[gnu::always_inline]] void End() {
    *m_end++ = '\r';
    *m_end++ = '\n';
    m_out.append(m_start, static_cast<std::size_t>(m_end - m_start));
  }

private:
  std::string& m_out;
  char* const m_start;
  char* m_end;
};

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

// ",value" for a word the line needs only as text: copied from its digits
// (`digits`, from DigitsAt) where they decide it, else from its value.
template <WordScaling kScaling>
[[gnu::always_inline]] inline void WriteWordColumn(ColumnText& columns, std::string_view line, std::size_t keyAt,
                                                   SummaryWord word, const std::optional<SixteenDigitWord>& digits) {
  if (digits && columns.WriteDigits(*digits)) return;
  const WordValue value = ValueAt<kScaling>(line, keyAt, word);
  columns.Write(value.exact, value.scaled, [&] { return value.Value(); });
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
  if (keyAt != npos) ++summary.classic.units[word][UnitAt(line, keyAt)];
}

void CountDataLine(RunSummary& summary, std::string_view line, const KeyPositions& keys) {
  ++summary.dataLines;
  if (keys.point == npos) ++summary.classic.dataLinesWithoutPointWord;
  if (keys.pointElevation == npos) ++summary.classic.dataLinesWithoutElevation;
  CountUnit(summary, kHorizontalAngle, line, keys.horizontalAngle);
  CountUnit(summary, kVerticalAngle, line, keys.verticalAngle);
  CountUnit(summary, kSlopeDistance, line, keys.slopeDistance);
  CountUnit(summary, kHorizontalDistance, line, keys.horizontalDistance);
  CountUnit(summary, kPointElevation, line, keys.pointElevation);
}

// One line with the scaling and the counting fixed at compile time, so that the
// usual run pays for neither choice per value.
// `stationHeight` is the converter's public one, which a caller may have set.
template <WordScaling kScaling, bool kCounting>
bool ConvertLineAs(std::string_view line, LineState& state, double& stationHeight, RunSummary* summary,
                   std::string& out) {
  // A height set from outside since the last line: its whole number of 1/100000 anew.
  if (std::bit_cast<std::uint64_t>(stationHeight) != std::bit_cast<std::uint64_t>(state.station.given)) {
    state.SetStation(stationHeight);
  }
  const KeyPositions keys = state.keys.Locate(line);
  if (kCounting && IsGsi8Block(line)) ++summary->classic.gsi8Blocks;
  if (keys.stationEasting != npos) {
    stationHeight = ValueAt<kScaling>(line, keys.stationElevation, kStationElevation).Value();
    state.SetStation(stationHeight);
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
  if constexpr (kCounting) {
    // A loop, not memchr: ids are a few bytes.
    if (std::any_of(pointId.begin(), pointId.end(), [](char c) { return c == ','; })) {
      ++summary->classic.dataLinesWithCommaInId;
    }
  }
  out += pointId;
  const WordValue elevation = ValueAt<kScaling>(line, keys.pointElevation, kPointElevation);
  char buffer[ColumnText::kLength];
  ColumnText columns(out, buffer);
  const auto digitsAt = [&](std::size_t keyAt, SummaryWord word) { return DigitsAt<kScaling>(line, keyAt, word); };
  WriteWordColumn<kScaling>(columns, line, keys.horizontalAngle, kHorizontalAngle,
                            digitsAt(keys.horizontalAngle, kHorizontalAngle));
  WriteWordColumn<kScaling>(columns, line, keys.verticalAngle, kVerticalAngle,
                            digitsAt(keys.verticalAngle, kVerticalAngle));
  WriteWordColumn<kScaling>(columns, line, keys.slopeDistance, kSlopeDistance, slopeDigits);
  WriteWordColumn<kScaling>(columns, line, keys.horizontalDistance, kHorizontalDistance,
                            digitsAt(keys.horizontalDistance, kHorizontalDistance));
  // Column 6, the difference of two doubles: exact in 1/100000 when both are.
  const WordValue& station = state.station;
  columns.Write(elevation.exact && station.exact, elevation.scaled - station.scaled,
                [&] { return elevation.Value() - station.Value(); });
  columns.End();
  return true;
}

}  // namespace

CRecordConverter::CRecordConverter() : CRecordConverter(ConvertOptions{}) {}

CRecordConverter::CRecordConverter(const ConvertOptions& options)
    : m_state(std::make_unique<LineState>()), m_scaling(options.scaling), m_summary(options.summary) {
  m_state->SetStation(m_dStationHeight);
}

CRecordConverter::~CRecordConverter() = default;
CRecordConverter::CRecordConverter(CRecordConverter&&) noexcept = default;
CRecordConverter& CRecordConverter::operator=(CRecordConverter&&) noexcept = default;

bool CRecordConverter::AppendDataLine(std::string_view line, std::string& out) {
  LineState& state = *m_state;
  if (m_scaling == WordScaling::Fixed) {
    return m_summary ? ConvertLineAs<WordScaling::Fixed, true>(line, state, m_dStationHeight, m_summary, out)
                     : ConvertLineAs<WordScaling::Fixed, false>(line, state, m_dStationHeight, m_summary, out);
  }
  return m_summary ? ConvertLineAs<WordScaling::FileUnits, true>(line, state, m_dStationHeight, m_summary, out)
                   : ConvertLineAs<WordScaling::FileUnits, false>(line, state, m_dStationHeight, m_summary, out);
}

std::optional<std::string> CRecordConverter::ProcessLine(std::string_view line) {
  std::string dataLine;
  if (!AppendDataLine(line, dataLine)) return std::nullopt;
  return dataLine;
}

}  // namespace kestrova
