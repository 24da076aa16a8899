#include "convert_line.h"
#include "fast_number.h"
#include "gsi_word.h"
#include "key_positions.h"
#include "kestrova/kestrova.h"
#include "number_text.h"

// The fast path of the converter: every key located in one pass over the line,
// the usual sign-and-digits word read as an integer, values formatted in integer
// arithmetic. ReferenceAppendDataLine is the plain form it must agree with.

namespace kestrova {
namespace {

constexpr std::size_t npos = KeyPositions::npos;

double ValueAt(std::string_view line, std::size_t keyAt, SummaryWord word, WordScaling scaling) {
  if (keyAt == npos) return 0.0;
  const double divisor = scaling == WordScaling::Fixed ? kWordScale : UnitDivisor(word, UnitAt(line, keyAt));
  double value = 0.0;
  if (ReadPlainWordValue(line, keyAt + kValueOffset, divisor, value)) return value;
  return WordValueAt(line, keyAt, divisor);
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

}  // namespace

bool ConvertLine(std::string_view line, double& stationHeight, const ConvertOptions& options, std::string& out) {
  const KeyPositions keys = LocateKeys(line);
  const WordScaling scaling = options.scaling;
  RunSummary* const summary = options.summary;
  if (summary && IsGsi8Block(line)) ++summary->gsi8Blocks;
  if (keys.stationEasting != npos) {
    stationHeight = ValueAt(line, keys.stationElevation, kStationElevation, scaling);
    if (summary) {
      ++summary->stationLines;
      CountUnit(*summary, kStationElevation, line, keys.stationElevation);
    }
    return false;
  }
  if (keys.horizontalAngle == npos) return false;
  if (summary) ++summary->measurementLines;

  const double slopeDistance = ValueAt(line, keys.slopeDistance, kSlopeDistance, scaling);
  if (!(slopeDistance > CRecordConverter::kMinSlopeDistance)) {
    if (summary) ++summary->droppedWithoutDistance;
    return false;
  }
  if (summary) CountDataLine(*summary, line, keys);

  const bool gsi8Id = scaling == WordScaling::FileUnits && keys.point == npos && IsGsi8Block(line);
  out += gsi8Id ? Gsi8PointIdView(line) : PointIdAt(line, keys.point);
  // The five columns go through a local buffer, one append for all of them.
  char text[5 * (1 + kFixed4FastLength) + 2];
  char* end = text;
  for (const double value : {ValueAt(line, keys.horizontalAngle, kHorizontalAngle, scaling),
                             ValueAt(line, keys.verticalAngle, kVerticalAngle, scaling), slopeDistance,
                             ValueAt(line, keys.horizontalDistance, kHorizontalDistance, scaling),
                             ValueAt(line, keys.pointElevation, kPointElevation, scaling) - stationHeight}) {
    *end++ = ',';
    if (char* written = WriteFixed4Fast(end, value)) {
      end = written;
    } else {
      out.append(text, end);
      end = text;
      AppendFixed4(out, value);
    }
  }
  *end++ = '\r';
  *end++ = '\n';
  out.append(text, end);
  return true;
}

bool CRecordConverter::AppendDataLine(std::string_view line, std::string& out) {
  return ConvertLine(line, m_dStationHeight, ConvertOptions{}, out);
}

std::optional<std::string> CRecordConverter::ProcessLine(std::string_view line) {
  std::string dataLine;
  if (!AppendDataLine(line, dataLine)) return std::nullopt;
  return dataLine;
}

}  // namespace kestrova
