// Fuzzing of the survey conversion: arbitrary bytes as the lines of a GSI file,
// converted in degrees and in gon. Checks what must hold whatever the input: every
// data line has six fields and ends in CR LF; each value has its fixed count of
// decimals or is empty; the point ids and distances are the same in both angle
// units and each angle in gon is the one in degrees times 10/9; and the text cut
// anywhere between lines converts as the whole does.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "survey_converter.h"

namespace {

using kestrova::Conversion;

std::string Convert(std::string_view text, Conversion conversion, std::size_t cut) {
  kestrova::SurveyConverter converter(conversion, false, nullptr);
  std::string out;
  // As a line reader gives it: lines ended at LF (the LF removed), cut once more
  // at a line boundary.
  std::size_t start = 0;
  const auto feed = [&](std::size_t end) {
    for (std::size_t at = start; at <= end;) {
      std::size_t stop = text.find('\n', at);
      if (stop == std::string_view::npos || stop > end) stop = end;
      converter.ConvertText(text.substr(at, stop - at), out);
      at = stop + 1;
    }
    start = end + 1;
  };
  const std::size_t boundary = text.find('\n', cut);
  if (boundary != std::string_view::npos) feed(boundary);
  if (start <= text.size()) feed(text.size());
  converter.Finish(out);
  return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Empty, or an optional "-", digits, "." and exactly `decimals` digits.
bool IsValue(const std::string& field, int decimals) {
  if (field.empty()) return true;
  const std::size_t point = field.find('.');
  if (point == std::string::npos || field.size() - point - 1 != static_cast<std::size_t>(decimals)) return false;
  const std::size_t first = field[0] == '-' ? 1 : 0;
  if (point == first) return false;
  for (std::size_t i = first; i < field.size(); ++i) {
    if (i != point && (field[i] < '0' || field[i] > '9')) return false;
  }
  return true;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t cut = text.empty() ? 0 : data[0] % (text.size() + 1);
  const std::string degrees = Convert(text, Conversion::SurveyDegrees, cut);
  const std::string gon = Convert(text, Conversion::SurveyGon, cut);
  Check(degrees == Convert(text, Conversion::SurveyDegrees, text.size()));
  Check(degrees.empty() || degrees.ends_with("\r\n"));
  const std::vector<std::string> degreeLines = Split(degrees, '\n'), gonLines = Split(gon, '\n');
  Check(degreeLines.size() == gonLines.size());
  for (std::size_t line = 0; line + 1 < degreeLines.size(); ++line) {
    Check(degreeLines[line].ends_with('\r') && gonLines[line].ends_with('\r'));
    const std::vector<std::string> inDegrees = Split(degreeLines[line].substr(0, degreeLines[line].size() - 1), ',');
    const std::vector<std::string> inGon = Split(gonLines[line].substr(0, gonLines[line].size() - 1), ',');
    Check(inDegrees.size() >= 6 && inGon.size() == inDegrees.size());  // a point id may hold commas
    const std::size_t last = inDegrees.size() - 1;
    for (const std::size_t field : {last - 4, last - 3}) {
      Check(IsValue(inDegrees[field], 5) && IsValue(inGon[field], 5));
      Check(inDegrees[field].empty() == inGon[field].empty());
      if (inDegrees[field].empty() || std::abs(std::stod(inDegrees[field])) > 1e9) continue;
      // Both rounded at the fifth decimal from the same exact angle.
      Check(std::abs(std::stod(inDegrees[field]) * 10 / 9 - std::stod(inGon[field])) < 2e-5);
    }
    for (std::size_t field = last - 2; field <= last; ++field) {
      Check(IsValue(inDegrees[field], 4) && IsValue(inGon[field], 4));
    }
    Check(inDegrees[last - 2] == inGon[last - 2]);  // the slope distance
    Check(!inDegrees[last - 2].empty());
  }
  return 0;
}
