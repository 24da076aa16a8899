#include "reference_converter.h"

#include "gsi_word.h"
#include "kestrova/kestrova.h"
#include "number_text.h"

namespace kestrova {

bool ReferenceAppendDataLine(std::string_view line, double& stationHeight, std::string& out) {
  // A station block (word 84, easting) carries the new station elevation in word 86.
  // It is tested first: a block with both 84 and 21 is a station only.
  if (FindKey(line, "84.") != std::string_view::npos) {
    stationHeight = GetWordValue(line, "86.");
    return false;
  }
  if (FindKey(line, "21.") == std::string_view::npos) return false;

  const double slopeDistance = GetWordValue(line, "31.");
  if (!(slopeDistance > CRecordConverter::kMinSlopeDistance)) return false;

  out += PointIdView(line);
  for (const double value : {GetWordValue(line, "21."), GetWordValue(line, "22."), slopeDistance,
                             GetWordValue(line, "32."), GetWordValue(line, "83.") - stationHeight}) {
    out += ',';
    AppendFixed4(out, value);
  }
  out += "\r\n";
  return true;
}

}  // namespace kestrova
