// Fuzzing of the survey, points and levelling conversions: arbitrary bytes (after
// a first one, kept so that the corpus keeps its meaning) as the lines of a GSI
// file, converted in degrees, in gon, to points and as levelling lines. Checks what must hold whatever the
// input: every data line has its fields (the point id quoted where it must be)
// and ends in CR LF; each value has its fixed count of decimals or is empty, and
// never reads "-0.0000"; the point ids and distances, computed ones included
// (each rounded from the same exact value), are the same in both angle units and
// each angle in gon is the one in degrees times 10/9. Under --faces mean every
// line keeps its fields, and no conversion writes more lines than it does sight
// by sight; with a control list, backsight orientation and given heights every
// row keeps its fields too.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "convert_lines.h"
#include "kestrova/plan.h"
#include "levelling_converter.h"
#include "points_converter.h"
#include "survey_converter.h"

namespace {

using kestrova::Conversion;

// The text's lines, read as a run reads them, through the conversion.
template <class Converter>
std::string Convert(std::string_view text, Conversion conversion, kestrova::Plan* plan = nullptr,
                    kestrova::Faces faces = kestrova::Faces::Each) {
  kestrova::ConvertOptions options;
  options.conversion = conversion;
  options.plan = plan;
  options.faces = faces;
  return kestrova::test::ConvertLines<Converter>(text, options);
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

// The fields of a comma-separated line, a field in double quotes as RFC 4180
// reads it; false when the quotes are not well formed.
bool SplitCsv(const std::string& line, std::vector<std::string>& fields) {
  fields.assign(1, "");
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == ',') {
      fields.emplace_back();
    } else if (line[at] == '"' && fields.back().empty()) {
      for (++at;; ++at) {
        if (at >= line.size()) return false;
        if (line[at] == '"') {
          if (at + 1 < line.size() && line[at + 1] == '"') {
            fields.back() += '"';
            ++at;
            continue;
          }
          if (at + 1 < line.size() && line[at + 1] != ',') return false;
          break;
        }
        fields.back() += line[at];
      }
    } else {
      fields.back() += line[at];
    }
  }
  return true;
}

// Empty, or an optional "-", digits, "." and exactly `decimals` digits; not a
// "-" before zero.
bool IsValue(const std::string& field, int decimals) {
  if (field.empty()) return true;
  if (field[0] == '-' && field.find_first_not_of("-0.") == std::string::npos) return false;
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
  const std::string degrees = Convert<kestrova::SurveyConverter>(text, Conversion::SurveyDegrees);
  const std::string gon = Convert<kestrova::SurveyConverter>(text, Conversion::SurveyGon);
  Check(degrees.empty() || degrees.ends_with("\r\n"));
  const std::vector<std::string> degreeLines = Split(degrees, '\n'), gonLines = Split(gon, '\n');
  Check(degreeLines.size() == gonLines.size());
  for (std::size_t line = 0; line + 1 < degreeLines.size(); ++line) {
    Check(degreeLines[line].ends_with('\r') && gonLines[line].ends_with('\r'));
    std::vector<std::string> inDegrees, inGon;
    Check(SplitCsv(degreeLines[line].substr(0, degreeLines[line].size() - 1), inDegrees));
    Check(SplitCsv(gonLines[line].substr(0, gonLines[line].size() - 1), inGon));
    Check(inDegrees.size() == 6 && inGon.size() == 6);
    const std::size_t last = 5;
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
    // The distances, computed ones too: the same exact values, rounded once.
    for (std::size_t field = last - 2; field <= last; ++field) Check(inDegrees[field] == inGon[field]);
    Check(!inDegrees[last - 2].empty());
  }
  kestrova::Plan plan;
  const std::string points = Convert<kestrova::PointsConverter>(text, Conversion::PointsCsv, &plan);
  Check(points.empty() || points.ends_with("\r\n"));
  const std::vector<std::string> pointLines = Split(points, '\n');
  for (std::size_t line = 0; line + 1 < pointLines.size(); ++line) {
    Check(pointLines[line].ends_with('\r'));
    std::vector<std::string> fields;
    Check(SplitCsv(pointLines[line].substr(0, pointLines[line].size() - 1), fields));
    Check(fields.size() == 5);
    for (std::size_t field = 1; field <= 3; ++field) Check(IsValue(fields[field], 4));
    Check(!fields[1].empty() && !fields[2].empty());  // a point has an easting and a northing
    // The plan keeps every point as written, and draws each once.
    Check(line < plan.points.size() && plan.points[line].eastingText == fields[1] &&
          plan.points[line].heightText == fields[3]);
  }
  Check(plan.points.size() + 1 == pointLines.size());
  for (const kestrova::PlanPoint& point : plan.points) {
    Check(point.from < 0 || (static_cast<std::size_t>(point.from) < plan.points.size() &&
                             plan.points[static_cast<std::size_t>(point.from)].station));
  }
  const std::string svg = kestrova::PlanSvg(plan, true);
  std::size_t marks = 0;
  for (std::size_t at = 0; (at = svg.find("<title>", at)) != std::string::npos; ++at) ++marks;
  Check(marks == plan.points.size() && svg.ends_with("</svg>\n"));
  // Each target's sights in both faces as one line.
  for (const Conversion conversion : {Conversion::SurveyDegrees, Conversion::SurveyGon}) {
    const std::string mean = Convert<kestrova::SurveyConverter>(text, conversion, nullptr, kestrova::Faces::Mean);
    const std::vector<std::string> lines = Split(mean, '\n');
    Check(lines.size() <= degreeLines.size());
    for (std::size_t line = 0; line + 1 < lines.size(); ++line) {
      std::vector<std::string> fields;
      Check(lines[line].ends_with('\r') && SplitCsv(lines[line].substr(0, lines[line].size() - 1), fields));
      Check(fields.size() == 6 && IsValue(fields[1], 5) && IsValue(fields[2], 5));
      for (std::size_t field = 3; field <= 5; ++field) Check(IsValue(fields[field], 4));
      Check(!fields[3].empty());
    }
  }
  const std::string meanPoints =
      Convert<kestrova::PointsConverter>(text, Conversion::PointsCsv, nullptr, kestrova::Faces::Mean);
  const std::vector<std::string> meanPointLines = Split(meanPoints, '\n');
  Check(meanPointLines.size() <= pointLines.size());
  for (std::size_t line = 0; line + 1 < meanPointLines.size(); ++line) {
    std::vector<std::string> fields;
    Check(meanPointLines[line].ends_with('\r') &&
          SplitCsv(meanPointLines[line].substr(0, meanPointLines[line].size() - 1), fields));
    Check(fields.size() == 5 && !fields[1].empty() && !fields[2].empty());
    for (std::size_t field = 1; field <= 3; ++field) Check(IsValue(fields[field], 4));
  }
  // Set-ups placed on known points: the first bytes' ids as control points, every
  // set-up oriented on its backsights, heights given; each row keeps its fields.
  std::string problem;
  const auto control = kestrova::ParseControlList("id,E,N,H\n1,1000,2000,100\n2,1000,2100,101\nA,0,0\n",
                                                  kestrova::MeasureUnit::Metre, problem);
  Check(control != nullptr);
  for (const kestrova::Orient orient : {kestrova::Orient::Default, kestrova::Orient::Backsight}) {
    kestrova::ConvertOptions options;
    options.conversion = Conversion::PointsCsv;
    options.control = control.get();
    options.orient = orient;
    options.heights = kestrova::ParseHeights("1.5,1.3");
    options.faces = orient == kestrova::Orient::Backsight ? kestrova::Faces::Mean : kestrova::Faces::Each;
    const std::vector<std::string> rows =
        Split(kestrova::test::ConvertLines<kestrova::PointsConverter>(text, options), '\n');
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
      std::vector<std::string> fields;
      Check(rows[row].ends_with('\r') && SplitCsv(rows[row].substr(0, rows[row].size() - 1), fields));
      Check(fields.size() == 5 && !fields[1].empty() && !fields[2].empty());
      for (std::size_t field = 1; field <= 3; ++field) Check(IsValue(fields[field], 4));
    }
  }
  const std::string levelling = Convert<kestrova::LevellingConverter>(text, Conversion::Levelling);
  Check(levelling.empty() || levelling.ends_with("\r\n"));
  const std::vector<std::string> rows = Split(levelling, '\n');
  for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
    Check(rows[row].ends_with('\r'));
    std::vector<std::string> fields;
    Check(SplitCsv(rows[row].substr(0, rows[row].size() - 1), fields));
    Check(fields.size() == 6);
    Check(IsValue(fields[2], 3) && IsValue(fields[3], 3) && IsValue(fields[4], 5) && IsValue(fields[5], 5));
    Check(!fields[4].empty());  // every row has its height difference
  }
  return 0;
}
