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

double ValueAt(std::string_view line, std::size_t keyAt) {
  if (keyAt == KeyPositions::npos) return 0.0;
  double value = 0.0;
  if (ReadPlainWordValue(line, keyAt + kValueOffset, value)) return value;
  return WordValueAt(line, keyAt);
}

}  // namespace

bool CRecordConverter::AppendDataLine(std::string_view line, std::string& out) {
  const KeyPositions keys = LocateKeys(line);
  if (keys.stationEasting != KeyPositions::npos) {
    m_dStationHeight = ValueAt(line, keys.stationElevation);
    return false;
  }
  if (keys.horizontalAngle == KeyPositions::npos) return false;

  const double slopeDistance = ValueAt(line, keys.slopeDistance);
  if (!(slopeDistance > kMinSlopeDistance)) return false;

  out += PointIdAt(line, keys.point);
  // The five columns go through a local buffer, one append for all of them.
  char text[5 * (1 + kFixed4FastLength) + 2];
  char* end = text;
  for (const double value : {ValueAt(line, keys.horizontalAngle), ValueAt(line, keys.verticalAngle), slopeDistance,
                             ValueAt(line, keys.horizontalDistance),
                             ValueAt(line, keys.pointElevation) - m_dStationHeight}) {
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

std::optional<std::string> CRecordConverter::ProcessLine(std::string_view line) {
  std::string dataLine;
  if (!AppendDataLine(line, dataLine)) return std::nullopt;
  return dataLine;
}

}  // namespace kestrova
